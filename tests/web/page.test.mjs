// The show's page in the system's Chromium, headless: it loads cleanly, its canvas holds exactly
// the recorder's frames, its keys end the show with the banner, its form writes a file that reads
// as the recorder reads it, and a bad configuration gives the show's messages.
//
// Environment: PELMORIX_WEB (the built page, build-web/), PELMORIX_RECORD (pelmorix-record).
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const WEB = process.env.PELMORIX_WEB;
const RECORD = process.env.PELMORIX_RECORD;
const FRAME_BYTES = 640 * 480 * 3;
const PAGE_FILES = ['index.html', 'pelmorix.js', 'pelmorix.wasm', 'pelmorix-page.js',
  'pelmorix-page.css'];

const crlf = (lines) => lines.map((line) => `${line}\r\n`).join('');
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

before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'pelmorix-web-'));
  for (const [name, cfg] of Object.entries(CONFIGS)) {
    const dir = path.join(root, name);
    fs.mkdirSync(dir);
    for (const file of PAGE_FILES) fs.copyFileSync(path.join(WEB, file), path.join(dir, file));
    if (cfg !== null) fs.writeFileSync(path.join(dir, 'pelmorix.cfg'), cfg);
  }
  ({child: server, url: baseUrl} = await startServer(root));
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

// A page of the served tree, with every console error and failed request it reports.
async function openPage(config, query = '') {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (msg) => { if (msg.type() === 'error') errors.push(msg.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`failed: ${request.url()}`));
  await page.goto(`${baseUrl}${config}/index.html${query}`);
  return {page, errors};
}

const waitForState = (page, ...states) => page.waitForFunction(
    (wanted) => wanted.includes(document.body.dataset.state), {timeout: 30000}, states);

const consoleText = (page) => page.$eval('#console', (pre) => pre.textContent);

function recorder(args) {
  return execFileSync(RECORD, args, {maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'pipe']});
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

test('the page loads without console errors and runs the seeded show', async () => {
  const {page, errors} = await openPage('shipped', '?seed=42');
  await waitForState(page, 'running');
  assert.equal(await page.$eval('#seed', (o) => o.textContent), '42');
  assert.match(await page.$eval('#share', (a) => a.href), /\/shipped\/index\.html\?seed=42$/);
  const look = await page.$eval('#canvas', (c) => ({
    hidden: c.hidden, width: c.width, height: c.height, style: c.style.width,
    rendering: getComputedStyle(c).imageRendering}));
  assert.deepEqual(look,
      {hidden: false, width: 640, height: 480, style: '640px', rendering: 'pixelated'});
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.deepEqual(errors, []);
  await page.close();
});

test('a seed or frame count out of its range is ignored, and the page says so', async () => {
  const {page, errors} = await openPage('shipped', '?seed=18446744073709551616&frames=-5');
  await waitForState(page, 'running');
  const status = await page.$eval('#status', (s) => s.textContent);
  assert.match(status, /seed=18446744073709551616 ignored/);
  assert.match(status, /frames=-5 ignored/);
  assert.match(await page.$eval('#seed', (o) => o.textContent), /^[0-9]+$/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the canvas holds the recorder\'s frame for the same seed and configuration', async (t) => {
  const cases = [
    {config: 'shipped', seed: '7', frames: 90},
    {config: 'busy', seed: '18446744073709551615', frames: 160},
    {config: 'fast', seed: '3', frames: 400},
  ];
  for (const {config, seed, frames} of cases) {
    await t.test(`${config}, seed ${seed}, ${frames} frames`, async () => {
      const {page, errors} = await openPage(config, `?seed=${seed}&frames=${frames}`);
      await waitForState(page, 'stopped');
      const rgb = Buffer.from(await page.$eval('#canvas', (c) => {
        const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const out = new Array(c.width * c.height * 3);
        for (let i = 0, j = 0; i < rgba.length; i += 4) {
          out[j++] = rgba[i]; out[j++] = rgba[i + 1]; out[j++] = rgba[i + 2];
        }
        return out;
      }));
      const video = recorder(['--config', path.join(root, config, 'pelmorix.cfg'),
        '--seed', seed, '--frames', String(frames), '--raw', '-']);
      const last = video.subarray(video.length - FRAME_BYTES);
      let differing = 0;
      for (let i = 0; i < FRAME_BYTES; i += 3) {
        if (rgb[i] !== last[i] || rgb[i + 1] !== last[i + 1] || rgb[i + 2] !== last[i + 2]) {
          ++differing;
        }
      }
      assert.equal(differing, 0, `${differing} pixels differ from the recorder's frame`);
      assert.notEqual(last.findIndex((byte) => byte !== 0), -1, 'the frame shows something');
      assert.equal(await page.$eval('#status', (s) => s.textContent),
          `Stopped after ${frames} frames.`);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('at scale 2 each pixel shows as a crisp 2 x 2 block; fullscreen shows the screen alone',
    async () => {
  const {page, errors} = await openPage('busy', '?seed=5&frames=120');
  await page.setViewport({width: 1400, height: 1100});
  await waitForState(page, 'stopped');
  assert.equal(await page.$eval('body', (b) => b.dataset.scale), '2');
  const box = await (await page.$('#canvas')).boundingBox();
  assert.deepEqual([box.width, box.height], [1280, 960]);
  const shot = await page.screenshot({clip: box, encoding: 'base64'});
  const differing = await page.evaluate(async (png) => {
    const img = new Image();
    img.src = `data:image/png;base64,${png}`;
    await img.decode();
    const shown = new OffscreenCanvas(img.width, img.height).getContext('2d');
    shown.drawImage(img, 0, 0);
    const big = shown.getImageData(0, 0, img.width, img.height).data;
    const c = document.querySelector('#canvas');
    const small = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let count = 0;
    for (let y = 0; y < 960; ++y) {
      for (let x = 0; x < 1280; ++x) {
        const i = 4 * (y * 1280 + x), j = 4 * ((y >> 1) * 640 + (x >> 1));
        if (big[i] !== small[j] || big[i + 1] !== small[j + 1] || big[i + 2] !== small[j + 2]) {
          ++count;
        }
      }
    }
    return count;
  }, shot);
  assert.equal(differing, 0, `${differing} shown pixels differ from the screen's`);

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
    fits: Math.floor(Math.min(screen.width / 640, screen.height / 480))}));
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
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(await page.$eval('body', (b) => b.dataset.state), 'ended');
  assert.match(await consoleText(page), /^Pelmorix v1\.3 [^\n]*\n\n$/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the form writes a CR LF file that reads as the recorder reads it', async () => {
  const {page, errors} = await openPage('shipped');
  await waitForState(page, 'running');
  // Out of range both ways, a value that keeps only its low 16 bits, and values in range.
  const typed = ['0', '19', '500', '25', '-3', '65541', '11', '1', '100', '0', '101', '-1', '51',
    '7'];
  const inputs = await page.$$('#fields input');
  await inputs[0].type('q');  // typed into the form, not into the show
  for (const [i, input] of inputs.entries()) {
    await input.click({count: 3});
    await input.type(typed[i]);
  }
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'pelmorix-download-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.click('#download');
  const file = path.join(downloads, 'pelmorix.cfg');
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const written = fs.readFileSync(file, 'latin1');
  assert.equal(written.split('\r\n').length, 15);
  assert.equal(written.replace(/\r\n/g, '').includes('\n'), false);

  assert.equal(await page.$eval('body', (b) => b.dataset.state), 'running');
  await page.click('#apply');
  await page.waitForFunction(() => document.querySelector('#field-shellCount').value === '1');
  await waitForState(page, 'running');
  const shown = await page.$$eval('#fields input', (all) => all.map((input) => input.value));
  const settings = String(recorder(['--config', file, '--settings'])).trim().split('\n')
      .slice(0, 14).map((line) => line.split(' ')[1]);
  assert.deepEqual(shown, settings);
  assert.deepEqual(errors, []);
  fs.rmSync(downloads, {recursive: true, force: true});
  await page.close();
});

test('a configuration that cannot be used gives the show\'s message on the page', async (t) => {
  for (const config of ['malformed', 'missing']) {
    await t.test(config, async () => {
      const expected = recorderFailure(path.join(root, config, 'pelmorix.cfg'));
      const {page} = await openPage(config, '?seed=1');
      await waitForState(page, 'ended');
      assert.equal(await page.$eval('body', (b) => b.dataset.exitCode), String(expected.code));
      assert.equal(await page.$eval('#canvas', (c) => c.hidden), true);
      assert.equal((await consoleText(page)).trim(), expected.text);
      await page.close();
    });
  }
});
