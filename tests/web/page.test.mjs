// The show's page in the system's Chromium, headless: it loads cleanly and says what the show is;
// its canvas holds exactly the recorder's frames, also for the settings of a link and for random
// shows of every range and number form; on a phone upright and sideways and on a desktop the
// screen fits at a whole number of device pixels a pixel and the page is never wider than the
// window; its keys and its End control end the show with the banner; its form takes only what the
// file can hold and writes a file that reads as the recorder reads it; applied settings outlast a
// reload, kept settings of any size are judged as the file would be and Shipped settings puts the
// page right, a share link carries the show into a fresh profile, the page starts again with its
// server gone, and opened from a file it says what to do.
//
// Environment: PELMORIX_WEB (the built page, build-web/page/), PELMORIX_RECORD (pelmorix-record).
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const WEB = process.env.PELMORIX_WEB;
const RECORD = process.env.PELMORIX_RECORD;
const RANDOM_SHOWS = fileURLToPath(new URL('../cross/random_shows.py', import.meta.url));
const FRAME_BYTES = 640 * 480 * 3;

const crlf = (lines) => lines.map((line) => `${line}\r\n`).join('');
// The heavy show's settings, as a link gives them.
const LINK_SETTINGS = ['20', '100', '60', '100', '8', '14', '8', '6', '1', '1', '100', '2', '4',
  '30'];
// Each configuration is a folder of the served tree: the page, and its own pelmorix.cfg.
const CONFIGS = {
  shipped: fs.readFileSync(path.join(WEB, 'pelmorix.cfg')),
  // Twenty shells, a launch in every frame, hardly a dud or a flash: the screen full of sparks.
  busy: crlf(['20', '60', '30', '100', '10', '10', '3', '2', '1', '1', '100', '2', '5', '100']),
  // Flat out, no white, fine sub-pixel steps and frequent flashes.
  fast: crlf(['12', '40', '30', '60', '9', '12', '3', '2', '20', '90', '60', '0', '0', '0']),
  malformed: crlf(['14', '60', '12.5', '90']),
  missing: null,
};

const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const PHONE_SIDEWAYS = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true, isLandscape: true};
const DESKTOP = {width: 1400, height: 1100, deviceScaleFactor: 1};

let root;
let server;
let baseUrl;
let browser;

function startServer(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
      '--directory', dir], {stdio: ['ignore', 'pipe', 'pipe']});
    child.on('error', reject);
    child.stdout.on('data', (data) => {
      const m = /port (\d+)/.exec(String(data));
      if (m) resolve({child, url: `http://127.0.0.1:${m[1]}/`});
    });
  });
}

// The pelmorix.cfg of a configuration's folder.
const siteConfig = (config) => path.join(root, 'site', config, 'pelmorix.cfg');

// The page's files in `dir`, with `cfg` as its pelmorix.cfg (none when null).
function copyPage(dir, cfg) {
  fs.cpSync(WEB, dir, {recursive: true, filter: (src) => path.basename(src) !== 'pelmorix.cfg'});
  if (cfg !== null) fs.writeFileSync(path.join(dir, 'pelmorix.cfg'), cfg);
}

before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'pelmorix-web-'));
  fs.mkdirSync(path.join(root, 'site'));
  for (const [name, cfg] of Object.entries(CONFIGS)) copyPage(path.join(root, 'site', name), cfg);
  ({child: server, url: baseUrl} = await startServer(path.join(root, 'site')));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim(),
    headless: true,
    args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'pelmorix-chromium-')),
    defaultViewport: {width: 800, height: 900},
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
  fs.rmSync(root, {recursive: true, force: true});
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page of the served tree (in `context`, the browser's own by default, at `viewport`), with
// every console error and failed request it reports.
async function openPage(config, query = '', {context = browser, viewport, url} = {}) {
  const page = await context.newPage();
  if (viewport) await page.setViewport(viewport);
  const errors = [];
  page.on('console', (msg) => { if (msg.type() === 'error') errors.push(msg.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`failed: ${request.url()}`));
  await page.goto(url ?? `${baseUrl}${config}/index.html${query}`);
  return {page, errors};
}

const waitForState = (page, ...states) => page.waitForFunction(
    (wanted) => wanted.includes(document.body.dataset.state), {timeout: 30000}, states);

const consoleText = (page) => page.$eval('#console', (pre) => pre.textContent);
const statusText = (page) => page.$eval('#status', (s) => s.textContent);
const fieldValues = (page) => page.$$eval('#fields input', (all) => all.map((i) => i.value));

function recorder(args) {
  return execFileSync(RECORD, args, {maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'pipe']});
}

// The fourteen settings the recorder reads from a file, as [name, value] in file order.
function recorderSettingLines(cfgPath) {
  return String(recorder(['--config', cfgPath, '--settings'])).trim().split('\n').slice(0, 14)
      .map((line) => line.split(' '));
}

// Their values, as the form shows them.
const recorderSettings = (cfgPath) => recorderSettingLines(cfgPath).map(([, value]) => value);

// The screen's sixteen colours as RRGGBB, from the recorder: the global colour table of a GIF of
// one frame (bytes 13 to 60), which it writes from the program's palette.
function screenPalette() {
  const gif = recorder(['--config', configFile('palette.cfg', '1\r\n'), '--seed', '0', '--frames',
    '1', '--gif', '-']);
  assert.equal(gif.subarray(0, 6).toString('latin1'), 'GIF89a');
  assert.equal(gif[10] & 0x87, 0x83, 'a global colour table of 16');
  return Array.from({length: 16}, (_, i) => gif.subarray(13 + 3 * i, 16 + 3 * i).toString('hex'));
}

// The recorder's last frame, as RGB bytes.
function recorderFrame(cfgPath, seed, frames) {
  const video = recorder(['--config', cfgPath, '--seed', String(seed), '--frames', String(frames),
    '--raw', '-']);
  return video.subarray(video.length - FRAME_BYTES);
}

// A configuration file of its own for the recorder.
function configFile(name, bytes) {
  const file = path.join(root, name);
  fs.writeFileSync(file, bytes);
  return file;
}

// What the recorder writes on standard error, and its exit code, for a failing configuration.
function recorderFailure(cfgPath) {
  try {
    recorder(['--config', cfgPath, '--settings']);
  } catch (error) {
    // The show's own lines; the notes beside them ("pelmorix-record: cannot read ...") go to
    // the browser's console on the page, not to its text screen.
    const lines = String(error.stderr).trim().split('\n');
    return {code: error.status, text: lines.filter((l) => !l.startsWith('pelmorix-record: ')).join('\n')};
  }
  assert.fail('the recorder accepted the configuration');
}

// The canvas's pixels, as RGB bytes.
async function canvasRgb(page) {
  return Buffer.from(await page.$eval('#canvas', (c) => {
    const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const out = new Array(c.width * c.height * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4) {
      out[j++] = rgba[i]; out[j++] = rgba[i + 1]; out[j++] = rgba[i + 2];
    }
    return out;
  }));
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < FRAME_BYTES; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count;
}

// Types `values` into the form's fields, each replacing what was there.
async function typeSettings(page, values) {
  const inputs = await page.$$('#fields input');
  for (const [i, input] of inputs.entries()) {
    if (values[i] === undefined) continue;
    await input.click({count: 3});
    await page.keyboard.press('Backspace');
    await input.type(values[i]);
  }
}

test('the page loads without console errors, says what the show is, and runs the seeded show',
    async () => {
  const {page, errors} = await openPage('shipped', '?seed=42');
  await waitForState(page, 'running');
  assert.equal(await page.$eval('h1', (h) => h.textContent), 'Pelmorix');
  assert.match(await page.$eval('#intro p', (p) => p.textContent),
      /Q, Esc or End ends the show;\s+Restart runs it again\./);
  assert.equal(await page.$eval('#seed', (o) => o.textContent), '42');
  const shipped = recorderSettingLines(siteConfig('shipped'));
  const values = shipped.map(([, value]) => value);
  assert.equal(await page.$eval('#share', (a) => a.href),
      `${baseUrl}shipped/index.html?seed=42&settings=${values.join(',')}`);
  const look = await page.$eval('#canvas', (c) => ({
    hidden: c.hidden, width: c.width, height: c.height, style: c.style.width,
    rendering: getComputedStyle(c).imageRendering}));
  assert.deepEqual(look,
      {hidden: false, width: 640, height: 480, style: '640px', rendering: 'pixelated'});
  // The form's names and ranges are the program's own.
  const rows = await page.$$eval('#fields .field', (all) => all.map((row) => [
    row.querySelector('code').textContent, row.querySelector('.range').textContent]));
  assert.deepEqual(rows.map(([name]) => name), shipped.map(([name]) => name));
  assert.deepEqual(rows[0], ['shellCount', '1..20']);
  assert.deepEqual(rows[13], ['multiColorChance', '0..100']);

  // Installable: a manifest for a fullscreen, landscape app of this folder, with the project's
  // icons, a maskable one among them, and Apple's touch icon linked from the page.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const data = await (await fetch(link.href)).json();
    const shown = async (href) => {
      const img = new Image();
      img.src = href;
      await img.decode();
      return `${img.naturalWidth}x${img.naturalHeight}`;
    };
    const icons = [];
    for (const icon of data.icons) {
      icons.push({sizes: icon.sizes, type: icon.type, purpose: icon.purpose ?? 'any',
        shown: await shown(new URL(icon.src, link.href).href)});
    }
    const startUrl = new URL(data.start_url, link.href);
    return {display: data.display, orientation: data.orientation, name: data.name, icons,
      id: new URL(data.id, startUrl).href, folder: new URL('./', location.href).href,
      touch: await shown(document.querySelector('link[rel=apple-touch-icon]').href)};
  });
  assert.equal(manifest.name, 'Pelmorix');
  assert.equal(manifest.id, manifest.folder);
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512' && icon.purpose === 'any'));
  assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512' && icon.purpose === 'maskable'));
  for (const icon of manifest.icons) {
    assert.equal(icon.shown, icon.sizes);
    assert.equal(icon.type, 'image/png');
  }
  assert.equal(manifest.touch, '180x180');
  await sleep(500);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a seed or frame count out of its range is ignored, and the page says so in short',
    async () => {
  const {page, errors} = await openPage('shipped', '?seed=18446744073709551616&frames=-5');
  await waitForState(page, 'running');
  const status = await statusText(page);
  assert.match(status, /seed=18446744073709551616 ignored/);
  assert.match(status, /frames=-5 ignored/);
  assert.match(await page.$eval('#seed', (o) => o.textContent), /^[0-9]+$/);
  await page.close();

  // A value of 5,000 digits is echoed by its first characters and its length.
  const digits = '9'.repeat(5000);
  const {page: long} = await openPage('shipped', `?seed=${digits}`);
  await waitForState(long, 'running');
  const cut = await statusText(long);
  assert.ok(cut.includes(`seed=${'9'.repeat(32)}... (5000 characters) ignored`), cut);
  assert.ok(cut.length < 200, cut);
  assert.deepEqual(errors, []);
  await long.close();
});

test('the canvas holds the recorder\'s frame for the same seed and settings', async (t) => {
  const linked = configFile('linked.cfg', crlf(LINK_SETTINGS));
  const cases = [
    {config: 'shipped', seed: '7', frames: 90, file: siteConfig('shipped')},
    {config: 'busy', seed: '18446744073709551615', frames: 160, file: siteConfig('busy')},
    {config: 'fast', seed: '3', frames: 400, file: siteConfig('fast')},
    // The settings of the link, over the shipped file beside the page.
    {config: 'shipped', seed: '9', frames: 80, file: linked,
      settings: LINK_SETTINGS.join(',')},
  ];
  for (const {config, seed, frames, file, settings} of cases) {
    await t.test(`${config}, seed ${seed}, ${frames} frames${settings ? ', settings ' + settings : ''}`,
        async () => {
      const query = `?seed=${seed}&frames=${frames}${settings ? '&settings=' + settings : ''}`;
      const {page, errors} = await openPage(config, query);
      await waitForState(page, 'stopped');
      const last = recorderFrame(file, seed, frames);
      const differing = differingPixels(await canvasRgb(page), last);
      assert.equal(differing, 0, `${differing} pixels differ from the recorder's frame`);
      assert.notEqual(last.findIndex((byte) => byte !== 0), -1, 'the frame shows something');
      assert.equal(await statusText(page),
          `${settings ? 'Settings from the link. ' : ''}Stopped after ${frames} frames.`);
      assert.deepEqual(await fieldValues(page), recorderSettings(file));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// The random shows that every build is held to (tests/cross/random_shows.py): the first six
// whose frame shows something, by the link's settings (each line's number, as the page takes one
// value a field), run unpaced (the frame delay changes no pixel) and cut to 300 frames.
test('the canvas holds the recorder\'s frame for random shows of every range and form',
    async (t) => {
  const dir = fs.mkdtempSync(path.join(root, 'random-'));
  const lines = execFileSync('python3', [RANDOM_SHOWS, RECORD, '1', '0', '20', dir],
      {encoding: 'utf8'}).trim().split('\n');
  let compared = 0;
  for (const line of lines) {
    if (compared === 6) break;
    const [k, seed, frames, file] = line.split(' ');
    const values = fs.readFileSync(file, 'latin1').split('\r\n').slice(0, 14)
        .map((text) => text.split(' ')[0]);
    values[11] = '0';
    const shown = Math.min(Number(frames), 300);
    const cfg = configFile(`random-${k}.cfg`, crlf(values));
    const last = recorderFrame(cfg, seed, shown);
    if (last.findIndex((byte) => byte !== 0) === -1) continue;
    ++compared;
    await t.test(`show ${k}: settings ${values.join(',')}, seed ${seed}, ${shown} frames`,
        async () => {
      const settings = values.map(encodeURIComponent).join(',');
      const {page, errors} = await openPage('shipped',
          `?seed=${seed}&frames=${shown}&settings=${settings}`);
      await waitForState(page, 'stopped');
      const differing = differingPixels(await canvasRgb(page), last);
      assert.equal(differing, 0, `${differing} pixels differ from the recorder's frame`);
      assert.deepEqual(await fieldValues(page), recorderSettings(cfg));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
  assert.equal(compared, 6, 'six random shows with something on the screen');
});

// The screen's box in CSS pixels, the device pixels of a CSS pixel, and what the page chose.
const screenGeometry = (page) => page.evaluate(() => {
  const box = document.querySelector('#canvas').getBoundingClientRect();
  return {
    box: {x: box.x, y: box.y, width: box.width, height: box.height},
    ratio: devicePixelRatio, width: innerWidth, height: innerHeight,
    pageWidth: document.documentElement.scrollWidth,
    scale: document.body.dataset.scale, layout: document.body.dataset.layout,
    hint: document.querySelector('#fit-note').hidden ? '' :
        document.querySelector('#fit-note').textContent,
    buttons: [...document.querySelectorAll('#controls button')].filter((b) => !b.hidden)
        .map((b) => { const r = b.getBoundingClientRect(); return [b.id, r.width, r.height]; }),
    touchAction: getComputedStyle(document.querySelector('#screen')).touchAction,
  };
});

// The screenshot's pixels where the canvas is: how many are not the canvas's own pixel enlarged
// `scale` times, and how many are none of the show's colours.
async function shownPixels(page, box, ratio, scale) {
  const shot = await page.screenshot({encoding: 'base64', captureBeyondViewport: false});
  return page.evaluate(async (png, x0, y0, scale, palette) => {
    const img = new Image();
    img.src = `data:image/png;base64,${png}`;
    await img.decode();
    const shown = new OffscreenCanvas(img.width, img.height).getContext('2d');
    shown.drawImage(img, 0, 0);
    const big = shown.getImageData(0, 0, img.width, img.height).data;
    const c = document.querySelector('#canvas');
    const small = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const colours = new Set(palette.map((hex) => parseInt(hex, 16)));
    let differing = 0;
    let foreign = 0;
    for (let y = 0; y < 480 * scale; ++y) {
      for (let x = 0; x < 640 * scale; ++x) {
        const i = 4 * ((y + y0) * img.width + x + x0);
        const j = 4 * (Math.floor(y / scale) * 640 + Math.floor(x / scale));
        if (big[i] !== small[j] || big[i + 1] !== small[j + 1] || big[i + 2] !== small[j + 2]) {
          ++differing;
        }
        if (!colours.has(big[i] << 16 | big[i + 1] << 8 | big[i + 2])) ++foreign;
      }
    }
    return {differing, foreign};
  }, shot, Math.round(box.x * ratio), Math.round(box.y * ratio), scale, screenPalette());
}

test('on a phone upright and sideways and on a desktop, the screen fits at whole device pixels',
    async (t) => {
  const cases = [
    {name: 'phone upright, 390 x 844 at 3', viewport: PHONE, scale: 1, layout: 'stacked',
      hint: 'Turn the phone sideways for a larger picture.'},
    {name: 'phone sideways, 844 x 390 at 3', viewport: PHONE_SIDEWAYS, scale: 2, layout: 'side',
      hint: ''},
    {name: 'desktop, 1400 x 1100', viewport: DESKTOP, scale: 2, layout: 'stacked', hint: ''},
  ];
  for (const {name, viewport, scale, layout, hint} of cases) {
    await t.test(name, async () => {
      const {page, errors} = await openPage('busy', '?seed=5&frames=120', {viewport});
      await waitForState(page, 'stopped');
      const g = await screenGeometry(page);
      assert.equal(g.scale, String(scale));
      assert.equal(g.layout, layout);
      assert.equal(g.hint, hint);
      // Inside the window, at `scale` device pixels a pixel: the browser lays out 64ths of a CSS
      // pixel, so a third of one is off by less than a tenth of a device pixel.
      assert.ok(g.box.x >= 0 && g.box.y >= 0, JSON.stringify(g.box));
      assert.ok(g.box.x + g.box.width <= g.width && g.box.y + g.box.height <= g.height,
          JSON.stringify(g));
      assert.ok(Math.abs(g.box.width * g.ratio - 640 * scale) < 0.1, JSON.stringify(g.box));
      assert.ok(Math.abs(g.box.height * g.ratio - 480 * scale) < 0.1, JSON.stringify(g.box));
      assert.ok(g.pageWidth <= g.width, `the page is ${g.pageWidth} wide in ${g.width}`);
      for (const [id, w, h] of g.buttons) assert.ok(w >= 44 && h >= 44, `${id}: ${w} x ${h}`);
      assert.equal(g.touchAction, 'none');

      // Each pixel shows as a crisp block of the show's colours. Headless Chromium's own raster at
      // 3 device pixels to the CSS pixel places parts of a canvas a device pixel apart even when
      // it holds them 1 : 1, so there the blocks are held to the palette, not to their place.
      const shown = await shownPixels(page, g.box, g.ratio, scale);
      assert.equal(shown.foreign, 0, `${shown.foreign} shown pixels are smoothed`);
      if (g.ratio === 1) {
        assert.equal(shown.differing, 0, `${shown.differing} shown pixels differ from the screen's`);
      }

      if (viewport.hasTouch) {
        // A swipe on the picture scrolls nothing.
        const x = g.box.x + g.box.width / 2;
        const y = g.box.y + g.box.height / 2;
        await page.touchscreen.touchStart(x, y);
        await page.touchscreen.touchMove(x, y - 100);
        await page.touchscreen.touchEnd();
        await sleep(300);
        assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('the screen is refitted when the window changes; fullscreen shows it alone', async () => {
  const {page, errors} = await openPage('busy', '?seed=5&frames=60', {viewport: DESKTOP});
  await waitForState(page, 'stopped');
  await page.setViewport(PHONE_SIDEWAYS);
  await page.waitForFunction(() => document.body.dataset.layout === 'side');
  assert.equal(await page.$eval('body', (b) => b.dataset.scale), '2');
  // Too small for one device pixel a pixel: smaller, smoothed, and said.
  await page.setViewport({width: 300, height: 500, deviceScaleFactor: 1});
  await page.waitForFunction(() => document.body.dataset.scale === 'smooth');
  const small = await screenGeometry(page);
  assert.ok(small.box.width <= 300 && small.pageWidth <= 300, JSON.stringify(small));
  assert.match(small.hint, /too small for the show's pixels: it is shown at \d+ % and smoothed/);
  await page.setViewport(DESKTOP);
  await page.waitForFunction(() => document.body.dataset.scale === '2');

  // The page fits the screen in its fullscreenchange handler, which runs after fullscreenElement
  // is set: wait for the event, whose later listener runs after the page's.
  const changed = page.evaluate(() => new Promise((resolve) => {
    document.addEventListener('fullscreenchange', resolve, {once: true});
  }));
  await page.click('#fullscreen');
  await changed;
  await page.waitForFunction(() => document.fullscreenElement?.id === 'screen');
  const full = await page.evaluate(() => ({
    scale: Number(document.body.dataset.scale), width: document.querySelector('#canvas').style.width,
    fits: Math.floor(Math.min(innerWidth / 640, innerHeight / 480))}));
  assert.equal(full.scale, Math.max(1, full.fits));
  assert.equal(full.width, `${640 * full.scale}px`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('Q, Esc and Page Down end the show with the banner, Ctrl+Break with ^C', async (t) => {
  const banner = /^Pelmorix v1\.3 .*\n\n$/;
  // The fast show runs flat out: the page still takes its keys.
  const cases = [
    {config: 'shipped', keys: ['q'], code: '0', text: banner},
    {config: 'shipped', keys: ['Escape'], code: '0', text: banner},
    {config: 'fast', keys: ['PageDown'], code: '0', text: banner},
    {config: 'shipped', keys: ['Control', 'Pause'], code: '255', text: /^\^C\n$/},
  ];
  for (const {config, keys, code, text} of cases) {
    await t.test(`${keys.join('+')} in the ${config} show`, async () => {
      const {page, errors} = await openPage(config);
      await waitForState(page, 'running');
      await page.keyboard.press('x');  // read and dropped
      for (const key of keys) await page.keyboard.down(key);
      for (const key of keys.reverse()) await page.keyboard.up(key);
      await waitForState(page, 'ended');
      assert.equal(await page.$eval('body', (b) => b.dataset.exitCode), code);
      assert.equal(await page.$eval('#canvas', (c) => c.hidden), true);
      assert.match(await consoleText(page), text);
      if (code === '0') {
        const color = await page.$eval('#console span', (s) => getComputedStyle(s).color);
        assert.equal(color, 'rgb(85, 255, 255)');  // light cyan
      }
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('the End control, tapped, ends the show with the banner as Q does', async () => {
  const {page, errors} = await openPage('fast', '', {viewport: PHONE});
  await waitForState(page, 'running');
  await page.tap('#end');
  await waitForState(page, 'ended');
  assert.equal(await page.$eval('body', (b) => b.dataset.exitCode), '0');
  assert.match(await consoleText(page), /^Pelmorix v1\.3 [^\n]*\n\n$/);
  assert.equal(await page.$eval('#end', (b) => b.disabled), true);
  assert.equal(await statusText(page), 'The show has ended.');
  // Restart runs it again.
  await page.tap('#restart');
  await waitForState(page, 'running');
  assert.deepEqual(errors, []);
  await page.close();
});

test('restarts in quick succession leave one show, which Q ends once', async () => {
  const {page, errors} = await openPage('shipped');
  await waitForState(page, 'running');
  await page.evaluate(() => {
    for (let i = 0; i < 3; ++i) document.querySelector('#restart').click();
  });
  await waitForState(page, 'running');
  await page.focus('#screen');
  await page.keyboard.press('q');
  await waitForState(page, 'ended');
  await sleep(300);
  assert.equal(await page.$eval('body', (b) => b.dataset.state), 'ended');
  assert.match(await consoleText(page), /^Pelmorix v1\.3 [^\n]*\n\n$/);
  assert.deepEqual(errors, []);
  await page.close();
});

// Waits for the download of pelmorix.cfg into `dir`; null when none comes within `ms`.
async function downloaded(dir, ms = 5000) {
  const file = path.join(dir, 'pelmorix.cfg');
  for (let waited = 0; waited < ms && !fs.existsSync(file); waited += 50) await sleep(50);
  return fs.existsSync(file) ? fs.readFileSync(file, 'latin1') : null;
}

// Downloads of `context` go into a new folder, which it returns.
async function allowDownloads(context) {
  const dir = fs.mkdtempSync(path.join(root, 'download-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior',
      {behavior: 'allow', downloadPath: dir, browserContextId: context.id});
  return dir;
}

test('the form writes a CR LF file that reads as the recorder reads it', async () => {
  // Applied settings are kept in the profile: each test that applies some has its own.
  const context = await browser.createBrowserContext();
  const {page, errors} = await openPage('shipped', '', {context});
  await waitForState(page, 'running');
  // Out of range both ways, values that keep only their low 16 bits, hexadecimal, and values in
  // range.
  const typed = ['0', '19', '500', '25', '-3', '65541', '11', '1', '100', '0', '$65', '-1', '51',
    '7'];
  const inputs = await page.$$('#fields input');
  await inputs[0].type('q');  // typed into the form, not into the show
  await typeSettings(page, typed);
  const downloads = await allowDownloads(context);
  await page.click('#download');
  const written = await downloaded(downloads);
  assert.notEqual(written, null, 'no file was downloaded');
  assert.equal(written.split('\r\n').length, 15);
  assert.equal(written.replace(/\r\n/g, '').includes('\n'), false);
  assert.match(written, /^0 +shellCount 1\.\.20\r\n19 +sparkLife 20\.\.100\r\n/);

  assert.equal(await page.$eval('body', (b) => b.dataset.state), 'running');
  await page.click('#apply');
  await page.waitForFunction(() => document.querySelector('#field-shellCount').value === '1');
  await waitForState(page, 'running');
  const file = configFile('downloaded.cfg', written);
  assert.deepEqual(await fieldValues(page), recorderSettings(file));
  assert.deepEqual(errors, []);
  await context.close();
});

// Keeps the states the page goes through from now on in window.states.
const watchStates = (page) => page.evaluate(() => {
  window.states = [];
  new MutationObserver(() => window.states.push(document.body.dataset.state))
      .observe(document.body, {attributes: true, attributeFilter: ['data-state']});
});

test('the form takes only what the file can hold, and says so beside the field first', async () => {
  const context = await browser.createBrowserContext();
  const {page, errors} = await openPage('shipped', '', {context});
  await waitForState(page, 'running');
  const seed = await page.$eval('#seed', (o) => o.textContent);
  await watchStates(page);
  await typeSettings(page, ['1e3', '1e-0', '2147483648', '65541', ' 7 ']);
  const notes = () => page.$$eval('#fields .field', (all) => all.slice(0, 5).map((row) => [
    row.querySelector('input').getAttribute('aria-invalid'),
    row.querySelector('.note').textContent]));
  // Said as it is typed, before anything restarts.
  const expected = [
    ['true', 'not a whole number: the file takes digits with an optional sign, or $ and ' +
      'hexadecimal digits'],
    ['true', 'not a whole number: the file takes digits with an optional sign, or $ and ' +
      'hexadecimal digits'],
    ['true', 'too large: the file holds at most 2147483647'],
    ['false', 'kept in 16 bits as 5; below 25..100: the show uses 25'],
    ['false', ''],
  ];
  assert.deepEqual(await notes(), expected);
  await page.click('#apply');
  assert.deepEqual(await notes(), expected);
  assert.equal(await statusText(page), 'Some settings cannot be read: see beside them.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'field-shellCount');
  const downloads = await allowDownloads(context);
  await page.click('#download');
  assert.equal(await downloaded(downloads, 1000), null, 'a file that cannot be read was written');
  await sleep(300);
  assert.deepEqual(await page.evaluate(() => window.states), [], 'the show restarted');
  assert.equal(await page.$eval('#seed', (o) => o.textContent), seed);

  await typeSettings(page, ['1000', '0', '$7FFFFFFF']);
  await page.click('#apply');
  await page.waitForFunction(() => window.states.includes('running'));
  assert.deepEqual((await fieldValues(page)).slice(0, 5), ['20', '20', '20', '25', '7']);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a configuration that cannot be used gives the show\'s message on the page', async (t) => {
  for (const config of ['malformed', 'missing']) {
    await t.test(config, async () => {
      const expected = recorderFailure(siteConfig(config));
      const {page} = await openPage(config, '?seed=1');
      await waitForState(page, 'ended');
      assert.equal(await page.$eval('body', (b) => b.dataset.exitCode), String(expected.code));
      assert.equal(await page.$eval('#canvas', (c) => c.hidden), true);
      assert.equal((await consoleText(page)).trim(), expected.text);
      await page.close();
    });
  }
});

test('a malformed or short settings list is read as the file would read it', async (t) => {
  await t.test('malformed: the file\'s message', async () => {
    const list = ['14', '60', '12.5', '90'];
    const {page} = await openPage('shipped', `?seed=1&settings=${list.join(',')}`);
    await waitForState(page, 'ended');
    // The page writes each value with its setting's name and range after it, as its form shows.
    const rows = await page.$$eval('#fields .field', (all) => all.map((row) =>
      `${row.querySelector('code').textContent} ${row.querySelector('.range').textContent}`));
    const file = configFile('list.cfg', list.map((v, i) => `${v}    ${rows[i]}\r\n`).join(''));
    const expected = recorderFailure(file);
    assert.equal(expected.code, 106);
    assert.equal(await page.$eval('body', (b) => b.dataset.exitCode), '106');
    assert.equal((await consoleText(page)).trim(), expected.text);
    assert.match(await statusText(page), /^settings=: value 3 \(fuseTime\) is not a whole number/);
    // The form holds the list as given, the value that cannot be read marked.
    assert.deepEqual((await fieldValues(page)).slice(0, 5), [...list, '']);
    assert.equal(await page.$eval('#field-fuseTime', (i) => i.getAttribute('aria-invalid')), 'true');
    await page.close();
  });
  await t.test('short: the rest at the bottom of their ranges', async () => {
    const {page, errors} = await openPage('shipped', '?seed=1&settings=14,60');
    await waitForState(page, 'running');
    assert.deepEqual(await fieldValues(page),
        recorderSettings(configFile('short.cfg', crlf(['14', '60']))));
    assert.match(await statusText(page), /^settings=: 2 of the 14 values given; the rest read as 0/);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

test('settings applied outlast a reload; Shipped settings returns to the file', async () => {
  const context = await browser.createBrowserContext();
  const shipped = recorderSettings(siteConfig('shipped'));
  const {page, errors} = await openPage('shipped', '?seed=3&settings=1,20', {context});
  await waitForState(page, 'running');
  await typeSettings(page, CONFIGS.busy.trim().split('\r\n'));
  await page.click('#apply');
  await page.waitForFunction(() => document.querySelector('#field-shellCount').value === '20');
  await waitForState(page, 'running');
  const applied = await fieldValues(page);
  assert.deepEqual(applied, recorderSettings(siteConfig('busy')));
  // The address no longer says otherwise.
  assert.equal(await page.evaluate(() => location.search), '?seed=3');

  await page.reload();
  await waitForState(page, 'running');
  assert.deepEqual(await fieldValues(page), applied);
  assert.equal(await statusText(page), 'Settings last applied in this browser.');

  // A copy of the page in another folder keeps its own.
  const {page: other} = await openPage('fast', '', {context});
  await waitForState(other, 'running');
  assert.deepEqual(await fieldValues(other), recorderSettings(siteConfig('fast')));
  await other.close();

  await page.click('#shipped');
  await page.waitForFunction((want) => document.querySelector('#field-shellCount').value === want,
      {}, shipped[0]);
  await waitForState(page, 'running');
  assert.deepEqual(await fieldValues(page), shipped);
  await page.reload();
  await waitForState(page, 'running');
  assert.deepEqual(await fieldValues(page), shipped);
  assert.deepEqual(errors, []);
  await context.close();
});

test('kept settings of any size are judged as the file judges them, and Shipped settings ' +
    'restores the page', async (t) => {
  const shipped = recorderSettings(siteConfig('shipped'));
  // Up to what the browser keeps (about 5 million characters), in bytes of one and of three.
  for (const [name, value] of [['2 MB of digits', '1'.repeat(2000000)],
    ['15 MB of euro signs', '\u20ac'.repeat(5000000)]]) {
    await t.test(name, async () => {
      const expected = recorderFailure(configFile('kept.cfg', `${value}\r\n`));
      const context = await browser.createBrowserContext();
      const {page, errors} = await openPage('shipped', '?seed=5', {context});
      await waitForState(page, 'running');
      // Under the page's own key for its folder.
      await page.evaluate((kept) => localStorage.setItem(
          `pelmorix.settings ${location.pathname.replace(/[^/]*$/, '')}`, kept), value);
      await page.reload();
      await waitForState(page, 'ended');
      assert.equal(await page.$eval('body', (b) => b.dataset.exitCode), String(expected.code));
      assert.equal((await consoleText(page)).trim(), expected.text);
      assert.match(await statusText(page), new RegExp('^The settings kept in this browser: only ' +
          'the first \\d+ characters of the list count; value 1 \\(shellCount\\) is '));
      assert.equal(await page.$eval('#shipped', (b) => b.disabled), false);

      await page.click('#shipped');
      await waitForState(page, 'running');
      assert.deepEqual(await fieldValues(page), shipped);
      await page.reload();
      await waitForState(page, 'running');
      assert.deepEqual(await fieldValues(page), shipped);
      assert.equal(await page.evaluate(() => localStorage.length), 0);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

test('the share link opened in a fresh profile shows the same frames', async () => {
  const first = await browser.createBrowserContext();
  const {page, errors} = await openPage('shipped', '?seed=11&frames=90', {context: first});
  await waitForState(page, 'stopped');
  await typeSettings(page, CONFIGS.fast.trim().split('\r\n'));
  await watchStates(page);
  await page.click('#apply');
  await page.waitForFunction(() => window.states.includes('running') &&
      document.body.dataset.state === 'stopped', {timeout: 30000});
  const frame = await canvasRgb(page);
  const link = await page.$eval('#share', (a) => a.href);
  assert.equal(link, `${baseUrl}shipped/index.html?seed=11&frames=90&settings=` +
      recorderSettings(siteConfig('fast')).join(','));
  assert.equal(differingPixels(frame, recorderFrame(siteConfig('fast'), 11, 90)), 0);
  await first.close();

  const fresh = await browser.createBrowserContext();
  const {page: opened, errors: openedErrors} = await openPage('', '', {context: fresh, url: link});
  await waitForState(opened, 'stopped');
  assert.equal(differingPixels(await canvasRgb(opened), frame), 0);
  assert.deepEqual([...errors, ...openedErrors], []);
  await fresh.close();
});

test('the page loaded once starts again with its server stopped, and a new build replaces it',
    async () => {
  const site = path.join(root, 'offline');
  copyPage(site, CONFIGS.shipped);
  let {child, url} = await startServer(site);
  const port = new URL(url).port;
  const context = await browser.createBrowserContext();
  const {page} = await openPage('', '', {context, url: `${url}index.html?seed=3&frames=60`});
  await waitForState(page, 'stopped');
  const cacheNames = () => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return caches.keys();
  });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
  // Named after the version, the build's files and the page's folder.
  const [old, ...others] = await cacheNames();
  assert.deepEqual(others, []);
  assert.match(old, /^pelmorix-1\.3-[0-9a-f]{16} /);
  assert.equal(old.split(' ')[1], url);

  // A new build: another heading, and the service worker's cache named after the new files.
  const index = path.join(site, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<h1>Pelmorix</h1>',
      '<h1>Pelmorix, new build</h1>'));
  const worker = path.join(site, 'pelmorix-sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/pelmorix-1\.3-[0-9a-f]{16}/,
      'pelmorix-1.3-0123456789abcdef'));
  await page.reload();
  await waitForState(page, 'stopped');
  await page.waitForFunction(async (before) => !(await caches.keys()).includes(before), {}, old);
  await page.reload();
  await waitForState(page, 'stopped');
  assert.equal(await page.$eval('h1', (h) => h.textContent), 'Pelmorix, new build');
  assert.deepEqual(await cacheNames(), [`pelmorix-1.3-0123456789abcdef ${url}`]);

  // No server: the page, the program and the settings come from the browser's cache.
  child.kill();
  await new Promise((resolve) => child.once('exit', resolve));
  await page.reload();
  await waitForState(page, 'stopped');
  assert.equal(differingPixels(await canvasRgb(page),
      recorderFrame(siteConfig('shipped'), 3, 60)), 0);
  assert.equal(await statusText(page), 'Stopped after 60 frames.');
  assert.equal(new URL(page.url()).port, port);
  await context.close();
});

test('opened from a file, the page says to serve it and does not load forever', async () => {
  const page = await browser.newPage();
  await page.goto(`file://${path.join(root, 'site', 'shipped', 'index.html')}`);
  await page.waitForFunction(() => document.body.dataset.state === 'file', {timeout: 5000});
  await sleep(1000);
  const seen = await page.evaluate(() => ({
    state: document.body.dataset.state,
    message: getComputedStyle(document.querySelector('#file-message')).display,
    loading: getComputedStyle(document.querySelector('#loading')).display,
    text: document.querySelector('#file-message').textContent.replace(/\s+/g, ' ')}));
  assert.equal(seen.state, 'file');
  assert.equal(seen.message, 'block');
  assert.equal(seen.loading, 'none');
  assert.match(seen.text, /This page must come from a web server\./);
  assert.match(seen.text, /scripts\/web\.sh builds the page and serves it/);
  await page.close();
});
