// Measures how long a phone waits for the game: the first and the repeat visit to the first
// menu frame, on an emulated phone in Debian's headless chromium — 844x390 CSS pixels at three
// device pixels each, touch, the CPU slowed 4 times, 150 ms of latency and 1.6 MB/s down — and
// what went over the wire. scripts/perf-web first-visit runs it; docs/performance.md has the
// figures.
//
//   node first-visit.mjs SITE_DIR [RUNS]
//
// Each run is a fresh browser profile: a first visit, then (once the service worker has taken
// the build) a repeat visit in a new tab of the same browser, the first one closed. Prints one JSON line per run and a summary.

import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {launch, serve, sleep} from './served-build.mjs';

const [siteArg, runsArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node first-visit.mjs SITE_DIR [RUNS]');
  process.exit(2);
}
const SITE = resolve(siteArg);
const RUNS = Number(runsArg || 3);
const PHONE = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const NETWORK = {offline: false, latency: 150, downloadThroughput: 1.6e6, uploadThroughput: 0.75e6};
const CPU_SLOWDOWN = 4;

// The time of the first frame the game drew in its main menu, from the navigation's start.
function watchFirstMenuFrame() {
  const look = () => {
    try {
      if (window.Module && Module.calledRun && Module.paState) {
        const s = JSON.parse(Module.paState());
        if (!window.paMainAt) window.paMainAt = performance.now();
        if (s.scene === 'main-menu' && s.frame >= 1) {
          window.paFirstMenuFrame = performance.now();
          return;
        }
      }
    } catch (e) { /* not started yet */ }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

function readLog(file) {
  let text = '';
  try { text = readFileSync(file, 'utf8'); } catch (e) { /* nothing yet */ }
  return text.trim().split('\n').filter(Boolean).map((line) => {
    const [status, path, encoding, bytes] = line.split(' ');
    return {status: Number(status), path, encoding, bytes: Number(bytes)};
  });
}

const sum = (rows) => rows.reduce((n, r) => n + r.bytes, 0);

async function visit(page, url) {
  const wire = {bytes: 0};
  const onFinished = (e) => { wire.bytes += e.encodedDataLength; };
  page.cdp.on('Network.loadingFinished', onFinished);
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  const at = await page.waitForFunction(() => window.paFirstMenuFrame, {timeout: 120000, polling: 100})
    .then((handle) => handle.jsonValue());
  page.cdp.off('Network.loadingFinished', onFinished);
  const parts = await page.evaluate(() => {
    const t = Object.assign({}, window.Module && Module.paLoadTimes, {main: window.paMainAt});
    for (const k of Object.keys(t)) t[k] = Math.round(t[k]);
    return t;
  });
  return {ms: Math.round(at), pageBytes: wire.bytes, parts};
}

async function phone(browser) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument(watchFirstMenuFrame);
  page.cdp = await page.createCDPSession();
  await page.cdp.send('Network.enable');
  await page.cdp.send('Network.emulateNetworkConditions', NETWORK);
  await page.cdp.send('Emulation.setCPUThrottlingRate', {rate: CPU_SLOWDOWN});
  return page;
}

async function run(n) {
  const work = mkdtempSync(join(tmpdir(), 'pa-first-visit-'));
  const log = join(work, 'server.log');
  const server = await serve(SITE, ['--log', log]);
  const browser = await launch(join(work, 'profile'));
  try {
    const page = await phone(browser);
    const first = await visit(page, server.url);
    const atFirstFrame = readLog(log);
    // The worker takes the build (and, once a track has played, the music) after the first
    // frame; the repeat visit comes once it has all of it.
    await page.evaluate(() => navigator.serviceWorker.ready);
    let quiet = 0;
    let last = -1;
    for (let i = 0; i < 240 && quiet < 8; ++i) {
      await sleep(500);
      const now = readLog(log).length;
      quiet = now === last ? quiet + 1 : 0;
      last = now;
    }
    const afterFirst = readLog(log);
    // The player comes back later: a new tab, the first one gone (reloading in place would
    // count the old game's teardown too).
    await page.close();
    const again = await phone(browser);
    const repeat = await visit(again, server.url);
    const afterRepeat = readLog(log).slice(afterFirst.length);
    const result = {
      run: n,
      firstVisitMs: first.ms,
      repeatVisitMs: repeat.ms,
      firstParts: first.parts,
      repeatParts: repeat.parts,
      bytesBeforeFirstFrame: sum(atFirstFrame),
      bytesFirstVisitWhole: sum(afterFirst),
      bytesRepeatVisit: sum(afterRepeat),
      pageBytesFirstVisit: first.pageBytes,
      // How many times each was sent with its body on the first visit: once, if the page's
      // preloads, its own fetches and the worker's revalidation all met.
      sentWhole: Object.fromEntries(['/pocket-arena.js', '/pocket-arena.wasm', '/pocket-arena.data'].map((f) =>
        [f.slice(1), afterFirst.filter((r) => r.path === f && r.status === 200).length])),
    };
    console.log(JSON.stringify(result));
    return result;
  } finally {
    await browser.close();
    server.stop();
    rmSync(work, {recursive: true, force: true});
  }
}

const results = [];
for (let n = 1; n <= RUNS; ++n) results.push(await run(n));
const median = (key) => {
  const v = results.map((r) => r[key]).sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
};
console.log(JSON.stringify({
  summary: true, runs: RUNS, cpuSlowdown: CPU_SLOWDOWN, network: NETWORK,
  firstVisitMs: median('firstVisitMs'), repeatVisitMs: median('repeatVisitMs'),
  bytesBeforeFirstFrame: median('bytesBeforeFirstFrame'), bytesFirstVisitWhole: median('bytesFirstVisitWhole'),
  bytesRepeatVisit: median('bytesRepeatVisit'),
}));
