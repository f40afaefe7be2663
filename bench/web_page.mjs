// The page in headless Chromium (called by bench/bench_web.sh, which says what is measured):
//   node bench/web_page.mjs PAGE_DIR SECONDS RUNS
// prints the CPU of the browser's whole process tree while a busy show paces, and the page's
// frames a second against frameDelay.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';

const here = path.dirname(new URL(import.meta.url).pathname);
const require = createRequire(path.join(here, '../tests/web/package.json'));
const puppeteer = require('puppeteer-core');

const [pageDir, seconds = '10', runs = '3'] = process.argv.slice(2);
// Twenty shells, a launch in every frame, hardly a dud or a flash: the screen full of sparks.
const busy = (frameDelay) => ['20', '60', '30', '100', '10', '10', '3', '2', '1', '1', '100',
  String(frameDelay), '5', '100'].map((v) => `${v}\r\n`).join('');
const TICK = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// utime + stime, in seconds, of `pid` and every process below it.
function treeCpu(pid) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // the process has gone meanwhile
    }
  }
  let total = 0;
  for (const [p, t] of ticks) {
    for (let q = p; q > 1; q = parents.get(q) ?? 0) {
      if (q === pid) {
        total += t;
        break;
      }
    }
  }
  return total / TICK;
}

function stats(values) {
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  return `mean ${mean.toFixed(2)}, min ${Math.min(...values).toFixed(2)}, ` +
         `max ${Math.max(...values).toFixed(2)} over ${values.length} runs`;
}

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'pelmorix-bench-web-'));
for (const delay of [0, 1, 2, 5]) {
  const dir = path.join(root, `delay${delay}`);
  fs.mkdirSync(dir);
  fs.cpSync(pageDir, dir, {recursive: true});
  fs.writeFileSync(path.join(dir, 'pelmorix.cfg'), busy(delay));
}
const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
  '--directory', root], {stdio: ['ignore', 'pipe', 'ignore']});
const base = await new Promise((resolve) => server.stdout.on('data', (data) => {
  const m = /port (\d+)/.exec(String(data));
  if (m) resolve(`http://127.0.0.1:${m[1]}/`);
}));

async function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim(),
    headless: true, args, defaultViewport: {width: 1400, height: 1100},
    userDataDir: fs.mkdtempSync(path.join(root, 'profile-')),
  });
}

try {
  // CPU while the busy show paces at frameDelay 2, the page at scale 2.
  const cpu = [];
  for (let run = 0; run < Number(runs); ++run) {
    const browser = await launch();
    const page = await browser.newPage();
    await page.goto(`${base}delay2/index.html?seed=${run + 1}`);
    await page.waitForFunction(() => document.body.dataset.state === 'running');
    await sleep(3000);  // the show fills up
    const pid = browser.process().pid;
    const c0 = treeCpu(pid), t0 = performance.now();
    await sleep(Number(seconds) * 1000);
    const c1 = treeCpu(pid), t1 = performance.now();
    cpu.push(100 * (c1 - c0) / ((t1 - t0) / 1000));
    if (run === 0) {
      console.log(`page scale ${await page.$eval('body', (b) => b.dataset.scale)}`);
    }
    await browser.close();
  }
  console.log(`page CPU (browser process tree), busy show at frameDelay 2, ${seconds} s: ` +
              `${stats(cpu)} (% of a core)`);

  // Frames a second: the time from the first frame to the last of 250.
  const browser = await launch();
  for (const delay of [0, 1, 2, 5]) {
    const rates = [];
    for (let run = 0; run < Number(runs); ++run) {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        new MutationObserver(() => {
          window.stateTimes ??= {};
          window.stateTimes[document.body.dataset.state] = performance.now();
        }).observe(document, {subtree: true, attributes: true,
          attributeFilter: ['data-state']});
      });
      await page.goto(`${base}delay${delay}/index.html?seed=${run + 1}&frames=250`);
      await page.waitForFunction(() => document.body.dataset.state === 'stopped',
          {timeout: 120000});
      const times = await page.evaluate(() => window.stateTimes);
      rates.push(249 / ((times.stopped - times.running) / 1000));
      await page.close();
    }
    const expected = delay === 0 ? 'flat out' : `${(100 / delay).toFixed(0)} expected`;
    console.log(`frames a second at frameDelay ${delay} (${expected}): ${stats(rates)}`);
  }
  await browser.close();
} finally {
  server.kill();
  fs.rmSync(root, {recursive: true, force: true});
}
