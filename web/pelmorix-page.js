// The page around the show, as an ES module: the canvas and the text screen fitted to the window,
// the keys and the page's controls, the settings form, and runs of the program (pelmorix.js, from
// src/programs/web/web_main.cpp). What the address asks for, the settings' names and ranges and whether a
// field's text can be read all come from the program, by the configuration file's own rules; the
// program calls back the methods of `page` below from its page backend
// (src/platform/web/web_display.cpp).

const SCREEN_WIDTH = 640;
const SCREEN_HEIGHT = 480;
const CONFIG_FILE = 'pelmorix.cfg';
// The last settings applied, as a list, kept for the page's own folder: another copy of the page
// on the same site has its own.
const STORAGE_KEY = `pelmorix.settings ${location.pathname.replace(/[^/]*$/, '')}`;
const STOPPED_BY_PAGE = -1;  // kStoppedByPage of the page backend
const KEY_QUEUE_LIMIT = 64;  // the program's own queue keeps 15 of them
// What the page asks of a running show (web_display.cpp).
const REQUEST_STOP = 1;
const REQUEST_END = 2;
// Room that the side layout leaves beside the screen for the controls and the form.
const SIDE_MIN_WIDTH = 300;
const MARGIN = 8;


const el = (id) => document.getElementById(id);
const canvas = el('canvas');
const consoleArea = el('console');
const screenBox = el('screen');
const body = document.body;

// ---- the program and what it answers ----

let program = null;  // the running module of pelmorix.js

// Calls the entry point `name` with `args`: a text becomes its bytes in the program's memory and
// their length; a number stays as it is. The answer is the text the entry point returns.
function ask(name, ...args) {
  const held = [];
  try {
    const passed = [];
    for (const arg of args) {
      if (typeof arg !== 'string') {
        passed.push(arg);
        continue;
      }
      const size = program.lengthBytesUTF8(arg);
      const at = program._malloc(size + 1);
      held.push(at);
      program.stringToUTF8(arg, at, size + 1);
      passed.push(at, size);
    }
    return program.UTF8ToString(program[`_${name}`](...passed));
  } finally {
    for (const at of held) program._free(at);
  }
}
const askJson = (name, ...args) => JSON.parse(ask(name, ...args));

// How much of a settings list and of a field's text the program reads (page_address.h). A list is
// handed over, and kept, by its first list + 1 characters: they hold all the bytes it reads, and
// show that the list goes on, so that a list of any size is judged as a whole one would be.
let limits = null;
const bounded = (list) => list.slice(0, limits.list + 1);

// ---- the screen: fitted to the window at a whole number of device pixels a pixel ----

// The largest whole number of device pixels a pixel that fits `width` x `height` CSS pixels.
function wholeScale(width, height, ratio) {
  return Math.floor(Math.min(width * ratio / SCREEN_WIDTH, height * ratio / SCREEN_HEIGHT));
}

// A length of CSS pixels as the browser lays it out, in 64ths of a pixel: rounded up, so that
// 640 * scale / devicePixelRatio, which 64ths do not always hold (a third of a pixel), still
// spans all of its device pixels.
function layoutLength(cssPixels) {
  return Math.ceil(cssPixels * 64 - 1e-6) / 64;
}

function fitScreen() {
  const ratio = window.devicePixelRatio || 1;
  const full = document.fullscreenElement === screenBox;
  const width = document.documentElement.clientWidth;
  const height = window.innerHeight;
  let layout = 'stacked';
  let scale;
  let room;  // the CSS pixels the screen may fill
  if (full) {
    room = {width: window.innerWidth, height: window.innerHeight};
    scale = wholeScale(room.width, room.height, ratio);
  } else {
    // Stacked, the heading stands above the screen; beside, the screen has the window's height.
    body.dataset.layout = 'stacked';
    const heading = el('intro').getBoundingClientRect().height + MARGIN;
    const stacked = {width: width - 2 * MARGIN, height: height - heading - 2 * MARGIN};
    const beside = {width: width - SIDE_MIN_WIDTH - 3 * MARGIN, height: height - 2 * MARGIN};
    room = stacked;
    scale = wholeScale(stacked.width, stacked.height, ratio);
    const besideScale = wholeScale(beside.width, beside.height, ratio);
    if (besideScale > scale) {
      layout = 'side';
      room = beside;
      scale = besideScale;
    }
  }
  body.dataset.layout = layout;
  let cssWidth;
  let cssHeight;
  const note = el('fit-note');
  if (scale >= 1) {
    cssWidth = layoutLength(SCREEN_WIDTH * scale / ratio);
    cssHeight = layoutLength(SCREEN_HEIGHT * scale / ratio);
    delete body.dataset.smooth;
    body.dataset.scale = String(scale);
    // Upright, a phone shows a small picture that turned sideways, beside the rest, it shows
    // larger.
    const turned = wholeScale(height - SIDE_MIN_WIDTH - 3 * MARGIN, width - 2 * MARGIN, ratio);
    note.hidden = full || height <= width || navigator.maxTouchPoints === 0 || turned <= scale;
    note.textContent = 'Turn the phone sideways for a larger picture.';
  } else {
    // Not even one device pixel a pixel fits: smaller, smoothed, and the page says so.
    const shrink = Math.max(0.05, Math.min(room.width / SCREEN_WIDTH, room.height / SCREEN_HEIGHT));
    cssWidth = SCREEN_WIDTH * shrink;
    cssHeight = SCREEN_HEIGHT * shrink;
    body.dataset.smooth = '';
    body.dataset.scale = 'smooth';
    note.hidden = false;
    note.textContent = `The window is too small for the show's pixels: it is shown at ` +
        `${Math.round(100 * shrink * ratio)} % and smoothed.`;
  }
  canvas.style.width = `${cssWidth}px`;
  canvas.style.height = `${cssHeight}px`;
  // Fullscreen, the box is the whole screen (the style's); else it is the picture's size.
  screenBox.style.width = full ? '' : `${cssWidth}px`;
  screenBox.style.minHeight = full ? '' : `${cssHeight}px`;
  screenBox.style.aspectRatio = full ? '' : 'auto';
  // The text screen: 30 lines of 80 characters fill it, but its letters stay readable.
  const textScale = Math.max(cssWidth / SCREEN_WIDTH, 0.8);
  consoleArea.style.width = `${cssWidth}px`;
  consoleArea.style.minHeight = `${cssHeight}px`;
  consoleArea.style.fontSize = `${12.5 * textScale}px`;
  consoleArea.style.lineHeight = `${16 * textScale}px`;
  consoleArea.style.padding = `0 ${4 * textScale}px`;
}

function showCanvas(shown) {
  canvas.hidden = !shown;
  consoleArea.hidden = shown;
}

// ---- the text screen: lines of the program's output, with its colour and clear sequences ----

// The text screen's colour of each ANSI colour code that the program writes, from the program.
let textColors = {};
let textColor = null;

function writeConsole(line) {
  const pattern = /\x1b\[([0-9;]*)([A-Za-z])/g;
  let at = 0;
  const put = (text) => {
    if (text === '') return;
    const span = document.createElement('span');
    if (textColor !== null) span.style.color = textColor;
    span.textContent = text;
    consoleArea.append(span);
  };
  for (let m; (m = pattern.exec(line)) !== null; at = pattern.lastIndex) {
    put(line.slice(at, m.index));
    if (m[2] === 'J' && m[1] === '2') consoleArea.replaceChildren();
    if (m[2] === 'm') textColor = textColors[m[1]] ?? null;
  }
  put(line.slice(at) + '\n');
}

function clearConsole() {
  consoleArea.replaceChildren();
  textColor = null;
}

// ---- the keys and the controls ----

const keyQueue = [];
const TYPING = new Set(['INPUT', 'TEXTAREA', 'SELECT']);
// Keys that would scroll the page while the show reads them. Tab still moves the focus.
const SHOW_KEYS = new Set(['PageDown', 'PageUp', 'Home', 'End', 'ArrowUp', 'ArrowDown',
  'ArrowLeft', 'ArrowRight', ' ']);
let request = 0;  // REQUEST_STOP or REQUEST_END for the running show, 0 for none

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    screenBox.requestFullscreen().catch(() => setStatus('Fullscreen is not available here.'));
  }
}

function onKeyDown(event) {
  if (TYPING.has(event.target.tagName)) return;  // typing into the form
  if (event.target.tagName === 'BUTTON' && (event.key === 'Enter' || event.key === ' ')) return;
  if (event.key === 'Enter' && event.altKey) {
    event.preventDefault();
    toggleFullscreen();
    return;
  }
  if (SHOW_KEYS.has(event.key)) event.preventDefault();
  if (keyQueue.length >= KEY_QUEUE_LIMIT) return;
  const mods = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
               (event.getModifierState('AltGraph') ? 8 : 0);
  keyQueue.push({key: event.key, code: event.code, mods});
}

// ---- what the program calls ----

let image = null;  // the program's pixels, as image data
let context = null;

const page = {
  openCanvas(pixels, width, height) {
    context = canvas.getContext('2d', {alpha: false});
    if (context === null) return false;
    image = new ImageData(pixels, width, height);
    showCanvas(true);
    return true;
  },
  putRect(x, y, w, h) {
    context.putImageData(image, 0, 0, x, y, w, h);
  },
  closeCanvas() {
    showCanvas(false);
  },
  nextKey() {
    return keyQueue.shift();
  },
  takeRequest() {
    const asked = request;
    request = 0;
    return asked;
  },
  showStarted(values) {
    fields.forEach((field, i) => {
      field.input.value = String(values[i]);
      showFieldNote(field, '');
    });
    usedValues = values;
    showLink();
    setState('running');
  },
};

// ---- the state of the page, the status line and the link ----

let address = {seed: null, frames: 0, settings: null, notes: []};
let settingsNote = '';  // where the settings come from, or what was wrong with them
let usedValues = null;  // the settings of the running show, as it read them
let currentSeed = null;

function setState(state) {
  body.dataset.state = state;
  el('end').disabled = state !== 'running' && state !== 'starting';
  for (const id of ['restart', 'apply', 'shipped', 'download']) el(id).disabled = program === null;
}

// The status line: what the address asked for and could not be had, where the settings come
// from, then `text`.
function setStatus(text = '') {
  el('status').textContent = [...address.notes, settingsNote, text].filter(Boolean).join(' ');
}

// The link to this show: its seed, its frame count when the address gave one, and the settings
// as the show read them.
function showLink() {
  el('seed').textContent = String(currentSeed);
  let query = `?seed=${currentSeed}`;
  if (address.frames > 0) query += `&frames=${address.frames}`;
  if (usedValues !== null) query += `&settings=${usedValues.join(',')}`;
  el('share').href = `${location.origin}${location.pathname}${query}`;
}

// Takes the settings out of the page's address, and what the status line said of them, once
// others are applied, so that a reload keeps the applied ones.
function dropSettingsFromAddress() {
  address.notes = address.notes.filter((note) => !note.startsWith('settings='));
  const url = new URL(location.href);
  if (!url.searchParams.has('settings')) return;
  url.searchParams.delete('settings');
  history.replaceState(null, '', url);
}

// ---- runs of the show ----

// Starts the show afresh: a run in progress is asked to stop first. Runs never overlap, and a
// start asked for while another is pending makes just one more run.
let startWanted = false;
let looping = false;
let running = false;

function startShow() {
  startWanted = true;
  if (running) request = REQUEST_STOP;
  if (!looping) runLoop();
}

async function runLoop() {
  looping = true;
  try {
    while (startWanted) {
      startWanted = false;
      await runOnce();
    }
  } catch (error) {
    showCanvas(false);
    setState('failed');
    setStatus(`The show stopped with an error: ${error}`);
  } finally {
    running = false;
    looping = false;
  }
}

// A seed from the clock, as the show takes it: nanoseconds since 1970, in 64 bits.
function clockSeed() {
  return (BigInt(Date.now()) * 1000000n) & ((1n << 64n) - 1n);
}

async function runOnce() {
  request = 0;
  keyQueue.length = 0;
  clearConsole();
  usedValues = null;
  currentSeed = address.seed !== null ? BigInt(address.seed) : clockSeed();
  showLink();
  setState('starting');
  setStatus();
  const low = Number(currentSeed & 0xffffffffn);
  const high = Number(currentSeed >> 32n);
  running = true;
  const code = await program.ccall('pelmorix_run', 'number', ['number', 'number', 'number'],
                                   [low, high, address.frames], {async: true});
  running = false;
  body.dataset.exitCode = String(code);
  if (code === STOPPED_BY_PAGE) {
    setState('stopped');
    if (address.frames > 0 && !startWanted) setStatus(`Stopped after ${address.frames} frames.`);
  } else {
    // The program has ended: what remains is its text screen, as in a terminal.
    showCanvas(false);
    setState('ended');
    const endings = {0: 'The show has ended.', 255: 'The show was stopped with Ctrl+Break.'};
    setStatus(endings[code] ?? `The show could not start (exit code ${code}).`);
  }
}

// ---- the settings form ----

let fields = [];  // {input, note, n} of each setting n, in file order

function buildForm(table) {
  const list = el('fields');
  fields = table.map((setting, i) => {
    const row = document.createElement('div');
    row.className = 'field';
    const label = document.createElement('label');
    label.htmlFor = `field-${setting.name}`;
    const words = document.createElement('span');
    words.textContent = `${setting.label} `;
    const name = document.createElement('code');
    name.textContent = setting.name;
    label.append(words, name);
    const input = document.createElement('input');
    Object.assign(input, {type: 'text', id: `field-${setting.name}`, name: setting.name,
      inputMode: 'numeric', spellcheck: false, autocomplete: 'off', maxLength: limits.field});
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('enterkeyhint', 'done');
    const range = document.createElement('span');
    range.className = 'range';
    range.textContent = `${setting.minimum}..${setting.maximum}`;
    const help = document.createElement('span');
    help.className = 'help';
    help.textContent = setting.help;
    const note = document.createElement('span');
    note.className = 'note';
    note.id = `note-${setting.name}`;
    note.setAttribute('aria-live', 'polite');
    input.setAttribute('aria-describedby', `note-${setting.name}`);
    row.append(label, input, range, help, note);
    list.append(row);
    const field = {input, note, n: i + 1};
    input.addEventListener('input', () => checkField(field));
    return field;
  });
}

function showFieldNote(field, text, valid = true) {
  field.note.textContent = text;
  field.input.setAttribute('aria-invalid', valid ? 'false' : 'true');
}

// Judges a field by the file's rules and says beside it what the show makes of it.
function checkField(field) {
  const judged = askJson('pelmorix_check_setting', field.n, field.input.value);
  showFieldNote(field, judged.note, judged.valid);
  return judged.valid;
}

// The form's values as a list, once each has been judged; null, with the first bad field focused,
// when one cannot be read.
function formList() {
  const bad = fields.filter((field) => !checkField(field));
  if (bad.length > 0) {
    bad[0].input.focus();
    setStatus(`${bad.length === 1 ? 'A setting' : 'Some settings'} cannot be read: see beside ` +
              `${bad.length === 1 ? 'it' : 'them'}.`);
    return null;
  }
  return fields.map((field) => field.input.value).join(',');
}

function storeSettings(list) {
  try {
    if (list === null) {
      localStorage.removeItem(STORAGE_KEY);
    } else {
      localStorage.setItem(STORAGE_KEY, bounded(list));
    }
  } catch {
    // The browser keeps nothing for this page: the settings last until it is left.
  }
}

function storedSettings() {
  try {
    const kept = localStorage.getItem(STORAGE_KEY);
    return kept === null ? null : bounded(kept);
  } catch {
    return null;
  }
}

// The list becomes the show's pelmorix.cfg; `source` names it where the status line says more.
function useSettings(list, source) {
  const read = askJson('pelmorix_use_settings', bounded(list), source);
  showListInForm(read);
  return read.note;
}

// A list with a value the show cannot read never starts a show that would fill the form: the
// form shows the list as given, each value judged beside it.
function showListInForm(read) {
  if (read.malformed === 0) return;
  fields.forEach((field, i) => {
    field.input.value = read.texts[i] ?? '';
    checkField(field);
  });
}

function apply(event) {
  event.preventDefault();
  const list = formList();
  if (list === null) return;
  useSettings(list, 'The settings applied');
  storeSettings(list);
  dropSettingsFromAddress();
  settingsNote = 'Settings applied; this browser keeps them.';
  startShow();
  screenBox.focus({preventScroll: true});
}

function download() {
  const list = formList();
  if (list === null) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([ask('pelmorix_settings_file', bounded(list))],
                                           {type: 'text/plain'}));
  link.download = CONFIG_FILE;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// The shipped file beside the page; when there is none, the show says it cannot read it.
async function loadShippedSettings() {
  let bytes = null;
  try {
    const response = await fetch(CONFIG_FILE, {cache: 'no-store'});
    if (response.ok) bytes = new Uint8Array(await response.arrayBuffer());
  } catch {
    settingsNote = `${CONFIG_FILE} could not be fetched.`;
  }
  if (bytes !== null) {
    program.FS.writeFile(CONFIG_FILE, bytes);
  } else if (program.FS.analyzePath(CONFIG_FILE).exists) {
    program.FS.unlink(CONFIG_FILE);
  }
}

async function useShippedSettings() {
  storeSettings(null);
  dropSettingsFromAddress();
  settingsNote = '';
  await loadShippedSettings();
  startShow();
  screenBox.focus({preventScroll: true});
}

// The settings of the first run: those of the address, else those last applied in this browser,
// else the shipped file.
async function chooseSettings() {
  if (address.settings !== null) {
    settingsNote = address.settings.note === '' ? 'Settings from the link.' : '';
    showListInForm(address.settings);
    return;
  }
  const stored = storedSettings();
  if (stored !== null) {
    const note = useSettings(stored, 'The settings kept in this browser');
    settingsNote = note || 'Settings last applied in this browser.';
    return;
  }
  await loadShippedSettings();
}

// ---- start ----

function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('pelmorix-sw.js').catch(() => {
    // Without it the page works while the server can be reached.
  });
}

async function start() {
  if (location.protocol === 'file:') return;  // the page's own words say what to do
  fitScreen();
  showCanvas(false);
  window.addEventListener('resize', fitScreen);
  screen.orientation?.addEventListener('change', fitScreen);
  document.addEventListener('fullscreenchange', fitScreen);
  window.addEventListener('keydown', onKeyDown);
  el('fullscreen').hidden = !document.fullscreenEnabled;
  el('fullscreen').addEventListener('click', toggleFullscreen);
  el('end').addEventListener('click', () => {
    if (running) request = REQUEST_END;
  });
  el('restart').addEventListener('click', () => startShow());
  el('download').addEventListener('click', download);
  el('shipped').addEventListener('click', useShippedSettings);
  el('settings').addEventListener('submit', apply);

  try {
    const {default: createPelmorix} = await import('./pelmorix.js');
    program = await createPelmorix({page, print: writeConsole, printErr: writeConsole});
  } catch (error) {
    setState('failed');
    setStatus(`The show could not be loaded: ${error.message ?? error}`);
    return;
  }
  // Once the page has its files, the service worker keeps them: it asks the server only whether
  // they changed, so a first visit fetches each file once.
  registerServiceWorker();
  textColors = askJson('pelmorix_text_colors');
  // The text screen's own colours, before any escape sequence: light grey on black.
  consoleArea.style.color = textColors['37'];
  consoleArea.style.background = textColors['30'];
  limits = askJson('pelmorix_page_limits');
  buildForm(askJson('pelmorix_settings_table'));
  fitScreen();
  address = askJson('pelmorix_read_address', location.search);
  await chooseSettings();
  screenBox.focus({preventScroll: true});
  startShow();
}

start();
