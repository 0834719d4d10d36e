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

import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {GamePage, Report, sleep, startServer} from './game-page.mjs';
import {chromiumPhonePage, launchChromium} from './engines/chromium.mjs';
import {AT} from './player-route.mjs';

const [siteArg, outArg, gameArg] = process.argv.slice(2);
if (!siteArg || !outArg) {
  console.error('usage: node phone-test.mjs SITE_DIR OUT_DIR [NATIVE_GAME]');
  process.exit(2);
}
const SITE = resolve(siteArg);
const OUT = resolve(outArg);
const NATIVE_GAME = gameArg ? resolve(gameArg) : null;

// The name the page gives the recording (web/page.js).
const RECORDING = 'pocket-arena-recording.txt';
const HEAP_BUDGET_MB = 256;

const report = new Report('web test');
const check = (ok, what) => report.check(ok, what);
const timings = {};
let shots = 0;

// A phone page of `browser` with the game in it; every page of this run numbers its
// screenshots in one series.
async function phoneGame(browser) {
  const game = new GamePage(await chromiumPhonePage(browser, report), report, OUT);
  Object.defineProperty(game, 'shots', {get: () => shots, set: (n) => { shots = n; }});
  return game;
}

// --- The journey -----------------------------------------------------------------------------

// Free play from the main menu: steps the level picker `steps` levels on with its arrow and
// taps Play. True when a level started, false when the picker stayed (a locked level).
async function freePlayStarts(game, steps, name) {
  await game.tap(AT.freePlay);
  await game.inScene('level-selection');
  await game.settle();
  for (let i = 0; i < steps; ++i) {
    await game.tap(AT.nextLevel);
    await game.gameSeconds(1);
  }
  await game.shot(name);
  await game.tap(AT.levelPlay);
  const end = Date.now() + 30000;
  while (Date.now() < end) {
    if ((await game.state()).scene !== 'level-selection') return true;
    await sleep(200);
  }
  return false;
}

async function playByTouch(game, url) {
  timings.firstMenuFrameMs = await game.open(url);
  await game.settle();
  await game.shot('main-menu');
  await game.tap(AT.campaigns);
  await game.inScene('campaign-selection');
  await game.settle();
  await game.shot('campaigns');
  await game.tap(AT.shorePlay);
  await game.inScene('campaign-shore');
  // The level's title card, then the controls: a finger put down before the joystick is shown
  // is not the joystick's, so wait until the game draws both controls the fingers use.
  await game.gameSeconds(4);
  await game.waitFor('the level shows its joystick and attack button',
                     (s) => s.controls && s.controls.Joystick && s.controls.Attack, 60);
  await game.gameSeconds(0.3);
  await game.shot('shore-level-1');

  const {moved, attacks, after} = await moveAndAttack(game);
  check(moved > 0.5, `the hero moves under the joystick while attacking (camera moved ${moved.toFixed(2)} m)`);
  // The counter takes every unit's blows: a foe nearby may add its own.
  check(attacks >= 3, `each of three taps of the other finger attacks (${attacks} attacks counted)`);
  check(!after.paused, 'the level runs while it is played');
}

// One finger holds the joystick pushed forward while the other taps attack three times, each
// tap held for a few frames and spaced beyond the attack's cooldown; returns how far the
// camera that follows the hero went, how many attacks the game counted, and the state after.
async function moveAndAttack(game) {
  const before = await game.state();
  const [jx, jy] = AT.joystick;
  const driver = game.driver;
  await driver.down(jx, jy, 1);
  await driver.move(jx, jy - 45, 1);
  await sleep(300);
  for (let i = 0; i < 3; ++i) {
    const from = (await game.state()).frame;
    await driver.down(...AT.attack, 2);
    await game.waitFor('a frame sees the attack finger', (s) => s.frame >= from + 2, 60);
    await driver.up(2);
    await game.gameSeconds(0.8);
  }
  await game.shot('moving-and-attacking');
  await sleep(1000);
  const after = await game.state();
  await driver.up(1);
  const count = (s) => (s.counters && s.counters.attacks) || 0;
  return {moved: Math.hypot(...after.camera.map((v, i) => v - before.camera[i])),
          attacks: count(after) - count(before), after};
}

async function pausesWhenHidden(browser, game) {
  const page = game.driver.page;
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(1500);
  const hidden = await page.evaluate(() => document.visibilityState);
  await page.bringToFront();
  await sleep(1500);
  const s = await game.state();
  check(hidden === 'hidden', 'the page is hidden behind another tab');
  check(s.paused === true, 'the level is paused when the page comes back');
  await game.shot('paused-after-hiding');
  await other.close();
}

// The autopilot wins free play's first level; returns the state once the win is in IndexedDB.
async function winsWithAutopilot(game, url) {
  await game.driver.goto(url + '?autoplay&scene=level');
  await game.waitFor('the autopilot wins the first level',
                     (x) => x.store && x.store['unlocked-level'] >= 1, 300);
  const s = await game.saved('the win');
  await game.shot('won');
  // The wasm heap only grows, so its size now is the most the level needed.
  timings.heapMB = await game.driver.evaluate('Module.HEAP8.length / 1048576');
  check(timings.heapMB <= HEAP_BUDGET_MB, `the wasm heap stays within ${HEAP_BUDGET_MB} MB (${timings.heapMB} MB)`);
  return s;
}

// A fresh browser records the first Shore level played by touch (?record), and the pause
// panel hands the recording over as a download: a timeline of the frames played so far, which
// the native game replays headless to the same run.
async function recordsAndDownloads(url, downloads) {
  const profile = mkdtempSync(join(tmpdir(), 'pa-web-record-'));
  const browser = await launchChromium(profile);
  try {
    const game = await phoneGame(browser);
    const driver = game.driver;
    await driver.cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await driver.goto(url + '?record&scene=campaign-shore');
    await game.inScene('campaign-shore', 60);
    await game.gameSeconds(4);
    // Two blows, then the joystick held forward for a second of play; the player is called
    // away (the page hidden behind another tab) and finds the level paused on coming back.
    // (Headless chromium takes any tap after a drag for the end of a scroll, which the game
    // cannot take: the hidden page ends that gesture, as a call would.)
    for (let i = 0; i < 2; ++i) await game.tap(AT.attack);
    const [jx, jy] = AT.joystick;
    await driver.down(jx, jy, 1);
    await driver.move(jx, jy - 45, 1);
    await game.gameSeconds(1);
    await driver.up(1);
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(1500);
    await driver.page.bringToFront();
    await other.close();
    await game.waitFor('the level is paused when the page comes back', (s) => s.paused, 30);
    await game.settle();
    await game.shot('paused-while-recording');
    const paused = await game.state();
    await game.tap(AT.download);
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
      const now = await game.state();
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
  const {server, url} = await startServer(SITE);
  try {
    let browser = await launchChromium(profile);
    let game = await phoneGame(browser);

    // A fresh browser has no progress: the second level does not start. (Back to the first
    // level after, as the picker remembers where it was.)
    await game.open(url);
    await game.settle();
    check(!(await freePlayStarts(game, 1, 'level-2-locked')), 'the second level is locked in a fresh browser');
    await game.tap(AT.prevLevel);
    await game.gameSeconds(1);

    await playByTouch(game, url);
    await pausesWhenHidden(browser, game);
    const won = await winsWithAutopilot(game, url);

    // A browser killed outright once the win was acknowledged keeps it: the second level starts.
    browser.process().kill('SIGKILL');
    await sleep(500);
    browser = await launchChromium(profile);
    game = await phoneGame(browser);
    await game.open(url);
    await game.settle();
    const at = won.store['current-level'] ?? 0;
    check(await freePlayStarts(game, Math.max(0, 1 - at), 'level-2-open'),
          'the second level starts in a browser started again after being killed');
    await game.gameSeconds(3);
    await game.shot('level-2-after-restart');
    await browser.close();

    await recordsAndDownloads(url, downloads);
  } catch (error) {
    report.fail(String(error && error.stack || error));
  } finally {
    server.kill();
    rmSync(profile, {recursive: true, force: true});
    writeFileSync(join(OUT, 'timings.json'), JSON.stringify(timings, null, 2) + '\n');
  }
  process.exit(report.finish(OUT));
}

await main();
