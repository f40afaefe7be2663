// The page around the show: the canvas and the text console, the keys, the seed and frame count
// from the address, the settings form, and starting and stopping runs of the program
// (src/app/web_main.cpp). The program calls the methods of `pelmorixPage` from its page backend
// (src/platform/web/web_display.cpp).
'use strict';

// The fourteen settings in file order, with their ranges and what they tune.
const SETTINGS = [
  ['shellCount', 1, 20, 'how many shells can be in the air at once'],
  ['sparkLife', 20, 100, 'how long sparks live: sparkLife / 2 to twice that less one frames'],
  ['fuseTime', 20, 100, 'frames a shell climbs before it bursts, flashes or fades'],
  ['maxSparks', 25, 100, 'the most sparks one burst can have'],
  ['burstPower', 1, 20, 'top speed of a burst\'s sparks, in pixels per frame'],
  ['launchSpeed', 2, 30, 'launch speed: launchSpeed / 2 to twice that less one pixels per frame'],
  ['sparkScale', 1, 10, 'how finely sparks move: sub-pixel steps to the pixel'],
  ['gravity', 2, 10, 'how strongly gravity pulls: 10 in every frame, 2 in every ninth'],
  ['dudChance', 1, 100, 'chance that a shell is a dud (v gives one in 101 - v)'],
  ['flashChance', 1, 100, 'chance that a shell flashes instead of bursting'],
  ['launchChance', 1, 100, 'chance, in each frame, that an idle slot launches a shell'],
  ['frameDelay', 0, 50, 'shortest time of a frame, in hundredths of a second; 0 runs flat out'],
  ['whiteTime', 0, 50, 'frames a new spark is drawn white before it shows its colour'],
  ['multiColorChance', 0, 100, 'chance that a burst is multicoloured; 0 means never'],
];

const SCREEN_WIDTH = 640;
const SCREEN_HEIGHT = 480;
const CONFIG_FILE = 'pelmorix.cfg';
const MAX_SEED = (1n << 64n) - 1n;
const MAX_FRAMES = 1000000;
const STOPPED_BY_PAGE = -1;  // kStoppedByPage of the page backend
const KEY_QUEUE_LIMIT = 64;  // the program's own queue keeps 15 of them

// The palette of the text console, in the order of the ANSI colour codes 30..37 and 90..97.
const ANSI_COLORS = {
  30: '#000000', 34: '#0000aa', 32: '#00aa00', 36: '#00aaaa', 31: '#aa0000', 35: '#aa00aa',
  33: '#aa5500', 37: '#aaaaaa', 90: '#555555', 94: '#5555ff', 92: '#55ff55', 96: '#55ffff',
  91: '#ff5555', 95: '#ff55ff', 93: '#ffff55', 97: '#ffffff',
};

const el = (id) => document.getElementById(id);
const canvas = el('canvas');
const consoleArea = el('console');
const screenBox = el('screen');

// ---- the address: ?seed=N and ?frames=N ----

const notices = [];

function parseSeed(text) {
  if (text === null) return null;
  if (/^[0-9]{1,20}$/.test(text) && BigInt(text) <= MAX_SEED) return BigInt(text);
  notices.push(`seed=${text} ignored: a seed is a whole number from 0 to ${MAX_SEED}.`);
  return null;
}

function parseFrames(text) {
  if (text === null) return 0;
  if (/^[0-9]{1,7}$/.test(text) && Number(text) >= 1 && Number(text) <= MAX_FRAMES) {
    return Number(text);
  }
  notices.push(`frames=${text} ignored: a frame count is a whole number from 1 to ${MAX_FRAMES}.`);
  return 0;
}

const query = new URLSearchParams(location.search);
const fixedSeed = parseSeed(query.get('seed'));
const frameLimit = parseFrames(query.get('frames'));

// A seed from the clock, as the show takes it: nanoseconds since 1970.
function clockSeed() {
  return (BigInt(Date.now()) * 1000000n) & MAX_SEED;
}

// ---- the screen: whole-number scaling, the canvas and the text console ----

let image = null;   // the program's pixels, as image data
let context = null;

function fitScreen() {
  const full = document.fullscreenElement === screenBox;
  const width = full ? screen.width : window.innerWidth - 16;
  const height = full ? screen.height : window.innerHeight - 64;
  const scale = Math.max(1, Math.floor(Math.min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT)));
  for (const box of [canvas, consoleArea]) {
    box.style.width = `${SCREEN_WIDTH * scale}px`;
    box.style.height = `${SCREEN_HEIGHT * scale}px`;
  }
  // 30 lines of 80 characters fill the screen, as on the text screen.
  consoleArea.style.fontSize = `${12.5 * scale}px`;
  consoleArea.style.lineHeight = `${16 * scale}px`;
  consoleArea.style.padding = `0 ${scale * 4}px`;
  document.body.dataset.scale = String(scale);
}

function showCanvas(shown) {
  canvas.hidden = !shown;
  consoleArea.hidden = shown;
}

// ---- the text console: lines of the program's output, with its colour and clear sequences ----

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
    if (m[2] === 'm') textColor = ANSI_COLORS[m[1]] ?? null;
  }
  put(line.slice(at) + '\n');
}

function clearConsole() {
  consoleArea.replaceChildren();
  textColor = null;
}

// ---- the keys ----

const keyQueue = [];
const TYPING = new Set(['INPUT', 'TEXTAREA', 'SELECT']);
// Keys that would scroll the page while the show reads them. Tab still moves the focus.
const SHOW_KEYS = new Set(['PageDown', 'PageUp', 'Home', 'End', 'ArrowUp', 'ArrowDown',
  'ArrowLeft', 'ArrowRight', ' ']);

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    screenBox.requestFullscreen().catch(() => setStatus('Fullscreen is not available here.'));
  }
}

window.addEventListener('keydown', (event) => {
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
});

// ---- what the program calls ----

let stopRequested = false;

const pelmorixPage = {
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
  takeStopRequest() {
    const asked = stopRequested;
    stopRequested = false;
    return asked;
  },
  showStarted(values) {
    SETTINGS.forEach((setting, i) => { el(`field-${setting[0]}`).value = String(values[i]); });
    setState('running');
  },
};

// ---- runs of the show ----

let running = null;  // the promise of the run in progress

// The status line: what the address asked for and could not be had, then `text`.
function setStatus(text = '') {
  el('status').textContent = [...notices, text].join(' ').trim();
}

function setState(state) {
  document.body.dataset.state = state;
}

function showSeed(seed) {
  el('seed').textContent = String(seed);
  const link = new URL(location.href);
  link.search = `?seed=${seed}`;
  el('share').href = link.href;
}

// Starts the show afresh: a run in progress is asked to stop first. Runs never overlap, and a
// start asked for while another is pending makes just one more run.
let startWanted = false;
let looping = false;

function startShow() {
  startWanted = true;
  if (running !== null) stopRequested = true;
  if (!looping) runLoop();
}

async function runLoop() {
  looping = true;
  while (startWanted) {
    startWanted = false;
    await runOnce();
  }
  looping = false;
}

async function runOnce() {
  stopRequested = false;
  keyQueue.length = 0;
  clearConsole();
  const seed = fixedSeed ?? clockSeed();
  showSeed(seed);
  setState('starting');
  setStatus();
  const low = Number(seed & 0xffffffffn);
  const high = Number(seed >> 32n);
  running = Promise.resolve(Module.ccall('pelmorix_run', 'number', ['number', 'number', 'number'],
                                         [low, high, frameLimit], {async: true}));
  const code = await running;
  running = null;
  document.body.dataset.exitCode = String(code);
  if (code === STOPPED_BY_PAGE) {
    setState('stopped');
    if (frameLimit > 0 && !startWanted) setStatus(`Stopped after ${frameLimit} frames.`);
  } else {
    // The program has ended: what remains is its text screen, as in a terminal.
    showCanvas(false);
    setState('ended');
    const endings = {0: 'The show has ended.', 255: 'The show was stopped with Ctrl+Break.'};
    setStatus(endings[code] ?? `The show could not start (exit code ${code}).`);
  }
}

// ---- the settings form ----

function buildForm() {
  const body = el('fields');
  for (const [name, min, max, help] of SETTINGS) {
    const row = document.createElement('tr');
    row.innerHTML = `<td><label for="field-${name}">${name}</label></td>` +
        `<td><input type="number" step="1" required id="field-${name}" name="${name}"` +
        ` value="${min}"></td>` +
        `<td>${min}..${max}</td><td>${help}</td>`;
    body.append(row);
  }
}

// The file the form describes: one number a line, with the setting's name after it, in CR LF lines.
function formFile() {
  return SETTINGS.map(([name]) => `${el(`field-${name}`).value.trim()}    ${name}\r\n`).join('');
}

function download() {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([formFile()], {type: 'text/plain'}));
  link.download = CONFIG_FILE;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// ---- start ----

async function loadConfig() {
  // The shipped file beside the page; when there is none, the show says it cannot read it.
  try {
    const response = await fetch(CONFIG_FILE, {cache: 'no-store'});
    if (response.ok) {
      FS.writeFile(CONFIG_FILE, new Uint8Array(await response.arrayBuffer()));
    }
  } catch (error) {
    setStatus(`${CONFIG_FILE} could not be fetched.`);
  }
}

buildForm();
fitScreen();
showCanvas(false);
window.addEventListener('resize', fitScreen);
document.addEventListener('fullscreenchange', fitScreen);
el('fullscreen').addEventListener('click', toggleFullscreen);
el('restart').addEventListener('click', () => startShow());
el('download').addEventListener('click', download);
el('settings').addEventListener('submit', (event) => {
  event.preventDefault();
  FS.writeFile(CONFIG_FILE, formFile());
  startShow();
  screenBox.focus();
});

var Module = {
  print: writeConsole,
  printErr: writeConsole,
  onRuntimeInitialized: async () => {
    await loadConfig();
    screenBox.focus();
    startShow();
  },
};
