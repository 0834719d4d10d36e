// Plays the browser build in Debian's headless chromium as a phone would: a 844x390 landscape
// screen at three device pixels per CSS pixel, touch only. It taps through the menus into the
// first Shore level, moves the hero with the joystick while the other finger attacks, hides and
// shows the page, wins a level, kills the browser, and finds the win kept in a new one. Then,
// in a fresh browser, it records a level (?record), downloads the recording from the pause
// panel and, given the native game, replays it headless to the same counters.
//
//   node phone-test.mjs SITE_DIR OUT_DIR [NATIVE_GAME]
//
// Fails on any console error of the page. Screenshots and timings (timings.json) go to OUT_DIR.
// The game's state is read through Module.paState(); the taps land where the menus draw their
// buttons at this screen size (the pictures in OUT_DIR show them).

import {execFileSync, spawn} from 'node:child_process';
import {existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const [siteArg, outArg, gameArg] = process.argv.slice(2);
if (!siteArg || !outArg) {
  console.error('usage: node phone-test.mjs SITE_DIR OUT_DIR [NATIVE_GAME]');
  process.exit(2);
}
const SITE = resolve(siteArg);
const OUT = resolve(outArg);
const NATIVE_GAME = gameArg ? resolve(gameArg) : null;
const HERE = dirname(fileURLToPath(import.meta.url));
const SERVER = join(HERE, '..', '..', 'scripts', 'serve-web.py');
const CHROMIUM = process.env.PA_CHROMIUM || '/usr/bin/chromium';

const PHONE = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// Where the controls are on that screen, in CSS pixels.
const AT = {
  campaigns: [115, 188],      // main menu
  freePlay: [288, 188],       // main menu
  shorePlay: [269, 304],      // campaign selection
  nextLevel: [789, 195],      // free play: the arrows
  prevLevel: [54, 195],
  levelPlay: [422, 313],      // free play: Play
  joystick: [100, 293],       // a level: the joystick's middle, bottom left
  attack: [767, 314],         // a level: the attack button, bottom right
  download: [422, 234],       // the pause card of a recorded run: Download recording
};
// The name the page gives the recording (web/page.js).
const RECORDING = 'pocket-arena-recording.txt';
const HEAP_BUDGET_MB = 256;
// Long enough to be seen even by a slow software-rendered frame during a menu's fade.
const PRESS_MS = 450;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const failures = [];
const timings = {};
let shotNumber = 0;

function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED ') + what);
  if (!ok) failures.push(what);
  return ok;
}

// --- The server and the browser --------------------------------------------------------------

function startServer() {
  const server = spawn('python3', [SERVER, '--port', '0', '--host', '127.0.0.1', SITE],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((ready, fail) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) ready({server, url: m[1]});
    });
    server.on('exit', (code) => fail(new Error('the server stopped: ' + code)));
  });
}

function launch(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: CHROMIUM, headless: true, userDataDir: profile, args});
}

async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push('console error: ' + message.text());
  });
  page.on('pageerror', (error) => failures.push('page error: ' + error.message));
  page.cdp = await page.createCDPSession();
  return page;
}

// --- Reading and touching the game -----------------------------------------------------------

async function state(page) {
  return JSON.parse(await page.evaluate(() =>
    window.Module && Module.calledRun && Module.paState ? Module.paState() : '{}'));
}

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (test(s)) return s;
    if (Date.now() > end) {
      check(false, what + ' (within ' + seconds + ' s; last state ' + JSON.stringify(s) + ')');
      throw new Error('stopped: ' + what);
    }
    await sleep(100);
  }
}

const inScene = (page, scene, seconds = 30) =>
  waitFor(page, 'reaches scene ' + scene, (s) => s.scene === scene, seconds);

async function touch(page, type, points) {
  await page.cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], i) => ({x, y, id: points[i][2] ?? i})),
  });
}

// The finger stays down until the game has drawn two frames with it: on a slow software
// renderer a frame takes longer than a press, and a press that starts and ends between two
// frames never reaches the buttons.
async function tap(page, [x, y]) {
  const from = (await state(page)).frame;
  await touch(page, 'touchStart', [[x, y]]);
  await sleep(PRESS_MS);
  await waitFor(page, 'a frame sees the finger down', (s) => s.frame >= from + 2, 60);
  await touch(page, 'touchEnd', []);
}

async function shot(page, name) {
  const file = join(OUT, String(++shotNumber).padStart(2, '0') + '-' + name + '.png');
  await page.screenshot({path: file});
}

// Opens the page and waits for the main menu's first frames; returns how long that took.
async function open(page, url) {
  const start = Date.now();
  await page.goto(url);
  await waitFor(page, 'shows the main menu', (s) => s.scene === 'main-menu' && s.frame >= 1, 60);
  return Date.now() - start;
}

// Waits for `seconds` of the game's own time: on a slow software renderer the game runs slower
// than the clock (a frame's step is capped), and fades and title cards go by game time.
async function gameSeconds(page, seconds) {
  const from = (await state(page)).time;
  await waitFor(page, `${seconds} s of game time pass`, (s) => s.time >= from + seconds, 20 * seconds);
}

// Menus fade in and take no taps until they are shown.
const settle = (page) => gameSeconds(page, 1.5);

// --- The journey -----------------------------------------------------------------------------

// Free play from the main menu: steps the level picker `steps` levels on with its arrow and
// taps Play. True when a level started, false when the picker stayed (a locked level).
async function freePlayStarts(page, steps, name) {
  await tap(page, AT.freePlay);
  await inScene(page, 'level-selection');
  await settle(page);
  for (let i = 0; i < steps; ++i) {
    await tap(page, AT.nextLevel);
    await gameSeconds(page, 1);
  }
  await shot(page, name);
  await tap(page, AT.levelPlay);
  const end = Date.now() + 30000;
  while (Date.now() < end) {
    if ((await state(page)).scene !== 'level-selection') return true;
    await sleep(200);
  }
  return false;
}

async function playByTouch(page, url) {
  timings.firstMenuFrameMs = await open(page, url);
  await settle(page);
  await shot(page, 'main-menu');
  await tap(page, AT.campaigns);
  await inScene(page, 'campaign-selection');
  await settle(page);
  await shot(page, 'campaigns');
  await tap(page, AT.shorePlay);
  await inScene(page, 'campaign-shore');
  // The level's title card, then the controls.
  await gameSeconds(page, 4);
  await shot(page, 'shore-level-1');

  const {moved, after} = await moveAndAttack(page);
  check(moved > 0.5, `the hero moves under the joystick while attacking (camera moved ${moved.toFixed(2)} m)`);
  check(!after.paused, 'the level runs while it is played');
}

// One finger holds the joystick pushed forward while the other taps attack; returns how far
// the camera that follows the hero went, and the state after.
async function moveAndAttack(page) {
  const before = await state(page);
  const [jx, jy] = AT.joystick;
  await touch(page, 'touchStart', [[jx, jy, 1]]);
  await touch(page, 'touchMove', [[jx, jy - 45, 1]]);
  await sleep(300);
  for (let i = 0; i < 3; ++i) {
    await touch(page, 'touchStart', [[jx, jy - 45, 1], [...AT.attack, 2]]);
    await sleep(250);
    await touch(page, 'touchEnd', [[jx, jy - 45, 1]]);
    await sleep(400);
  }
  await shot(page, 'moving-and-attacking');
  await sleep(1000);
  const after = await state(page);
  await touch(page, 'touchEnd', []);
  return {moved: Math.hypot(...after.camera.map((v, i) => v - before.camera[i])), after};
}

async function pausesWhenHidden(browser, page) {
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(1500);
  const hidden = await page.evaluate(() => document.visibilityState);
  await page.bringToFront();
  await sleep(1500);
  const s = await state(page);
  check(hidden === 'hidden', 'the page is hidden behind another tab');
  check(s.paused === true, 'the level is paused when the page comes back');
  await shot(page, 'paused-after-hiding');
  await other.close();
}

// The autopilot wins free play's first level; returns the state once the win is in IndexedDB.
async function winsWithAutopilot(page, url) {
  await page.goto(url + '?autoplay&scene=level');
  await waitFor(page, 'the autopilot wins the first level',
                (x) => x.store && x.store['unlocked-level'] >= 1, 300);
  const s = await waitFor(page, 'the win is written to IndexedDB',
                          (x) => x.saves && x.saves.requested > 0 && x.saves.durable >= x.saves.requested, 30);
  await shot(page, 'won');
  // The wasm heap only grows, so its size now is the most the level needed.
  timings.heapMB = await page.evaluate(() => Module.HEAP8.length / 1048576);
  check(timings.heapMB <= HEAP_BUDGET_MB, `the wasm heap stays within ${HEAP_BUDGET_MB} MB (${timings.heapMB} MB)`);
  return s;
}

// A fresh browser records the first Shore level played by touch (?record), and the pause
// panel hands the recording over as a download: a timeline of the frames played so far, which
// the native game replays headless to the same run.
async function recordsAndDownloads(url, downloads) {
  const profile = mkdtempSync(join(tmpdir(), 'pa-web-record-'));
  const browser = await launch(profile);
  try {
    const page = await phonePage(browser);
    await page.cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await page.goto(url + '?record&scene=campaign-shore');
    await inScene(page, 'campaign-shore', 60);
    await gameSeconds(page, 4);
    // Two blows, then the joystick held forward for a second of play; the player is called
    // away (the page hidden behind another tab) and finds the level paused on coming back.
    // (Headless chromium takes any tap after a drag for the end of a scroll, which the game
    // cannot take: the hidden page ends that gesture, as a call would.)
    for (let i = 0; i < 2; ++i) await tap(page, AT.attack);
    const [jx, jy] = AT.joystick;
    await touch(page, 'touchStart', [[jx, jy, 1]]);
    await touch(page, 'touchMove', [[jx, jy - 45, 1]]);
    await gameSeconds(page, 1);
    await touch(page, 'touchEnd', []);
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(1500);
    await page.bringToFront();
    await other.close();
    await waitFor(page, 'the level is paused when the page comes back', (s) => s.paused, 30);
    await settle(page);
    await shot(page, 'paused-while-recording');
    const paused = await state(page);
    await tap(page, AT.download);
    const file = join(downloads, RECORDING);
    const end = Date.now() + 30000;
    while (!existsSync(file) && Date.now() < end) await sleep(200);
    if (!check(existsSync(file), 'the pause panel\'s "Download recording" hands over ' + RECORDING)) return;
    const text = readFileSync(file, 'utf8');
    const lines = text.split('\n');
    const frames = lines.filter((l) => /^\d+\.\d{6} frame \d/.test(l)).length;
    check(/^# recorded input; play it back with: pocket-arena --headless --scene campaign-shore /.test(lines[0]),
          'the recording starts with the command that replays it: ' + lines[0]);
    check(lines.some((l) => / browser$/.test(l)) && lines.some((l) => / screen \S+ \S+ \S+ \S+$/.test(l)),
          'the recording says it was a browser\'s, with its touch screen\'s size and density');
    check(frames >= paused.frame - 1, `the recording holds every frame played (${frames} of ${paused.frame})`);
    check(lines.some((l) => / pointer down /.test(l)), 'the recording holds the touches');
    if (!NATIVE_GAME) {
      console.log('(no native game given: the recording is not replayed)');
      return;
    }
    // The command the recording names, from an empty save as the fresh browser had.
    const named = / --scene (\S+) --seed (\d+) /.exec(lines[0]);
    const data = mkdtempSync(join(tmpdir(), 'pa-web-replay-'));
    try {
      const args = ['--headless', '--scene', named[1], '--seed', named[2], '--input', file, '--data-dir', data];
      const replay = JSON.parse(execFileSync(NATIVE_GAME, args, {encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit']}));
      const now = await state(page);
      check(replay.scene === now.scene && replay.frames === frames,
            `the recording replays headless: ${replay.scene}, ${replay.frames} frames`);
      check(JSON.stringify(replay.counters) === JSON.stringify(now.counters),
            'the replay counts what the browser did: ' + JSON.stringify(replay.counters) + ' / ' +
            JSON.stringify(now.counters));
      check(JSON.stringify(replay.storeWrites) === JSON.stringify(now.store),
            'the replay saves what the browser saved: ' + JSON.stringify(replay.storeWrites));
    } finally {
      rmSync(data, {recursive: true, force: true});
    }
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

async function main() {
  rmSync(OUT, {recursive: true, force: true});
  mkdirSync(OUT, {recursive: true});
  const profile = mkdtempSync(join(tmpdir(), 'pa-web-test-'));
  const downloads = join(OUT, 'downloads');
  mkdirSync(downloads);
  const {server, url} = await startServer();
  try {
    let browser = await launch(profile);
    let page = await phonePage(browser);

    // A fresh browser has no progress: the second level does not start. (Back to the first
    // level after, as the picker remembers where it was.)
    await open(page, url);
    await settle(page);
    check(!(await freePlayStarts(page, 1, 'level-2-locked')), 'the second level is locked in a fresh browser');
    await tap(page, AT.prevLevel);
    await gameSeconds(page, 1);

    await playByTouch(page, url);
    await pausesWhenHidden(browser, page);
    const won = await winsWithAutopilot(page, url);

    // A browser killed outright once the win was acknowledged keeps it: the second level starts.
    browser.process().kill('SIGKILL');
    await sleep(500);
    browser = await launch(profile);
    page = await phonePage(browser);
    await open(page, url);
    await settle(page);
    const at = won.store['current-level'] ?? 0;
    check(await freePlayStarts(page, Math.max(0, 1 - at), 'level-2-open'),
          'the second level starts in a browser started again after being killed');
    await gameSeconds(page, 3);
    await shot(page, 'level-2-after-restart');
    await browser.close();

    await recordsAndDownloads(url, downloads);
  } catch (error) {
    failures.push(String(error && error.stack || error));
  } finally {
    server.kill();
    rmSync(profile, {recursive: true, force: true});
    writeFileSync(join(OUT, 'timings.json'), JSON.stringify(timings, null, 2) + '\n');
  }
  for (const f of failures) console.error('web test: ' + f);
  console.log(failures.length ? 'web test: FAILED' : 'web test: passed (screenshots in ' + OUT + ')');
  process.exit(failures.length ? 1 : 0);
}

await main();
