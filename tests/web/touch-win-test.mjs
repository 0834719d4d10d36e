// Wins Landing, the first Shore level, by touch alone, as a new player on a phone would: in
// headless chromium as a 844x390 landscape phone, with no autopilot. One thumb holds the
// joystick forward (locked on, the hero walks at what the lock shows it); the other taps
// ATTACK; now and then, when nothing is left in front, FREE, a push of the stick to the side to
// look round, and LOCK again. The controls are touched where the game says it draws them
// (Module.paState().controls), so a new HUD layout moves the touches with it.
//
//   node touch-win-test.mjs SITE_DIR OUT_DIR
//
// Fails on any console error of the page, on the hero's death, or when the level is not won
// within five minutes of game time. Screenshots go to OUT_DIR.

import {spawn} from 'node:child_process';
import {mkdtempSync, mkdirSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const [siteArg, outArg] = process.argv.slice(2);
if (!siteArg || !outArg) {
  console.error('usage: node touch-win-test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
const SITE = resolve(siteArg);
const OUT = resolve(outArg);
const HERE = dirname(fileURLToPath(import.meta.url));
const SERVER = join(HERE, '..', '..', 'scripts', 'serve-web.py');
const CHROMIUM = process.env.PA_CHROMIUM || '/usr/bin/chromium';
const PHONE = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// How far the thumb pushes the stick, in CSS pixels: past its whole range.
const PUSH = 80;
// Game seconds between looks round, and the most the level may take.
const LOOK_EVERY = 8;
const GIVE_UP = 300;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const failures = [];
let shotNumber = 0;

function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED ') + what);
  if (!ok) failures.push(what);
  return ok;
}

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

// A control's centre in CSS pixels, from where the game draws it (window pixels).
function at(s, name) {
  const c = s.controls && s.controls[name];
  if (!c) throw new Error('no control named ' + name + ' on screen: ' + JSON.stringify(s.controls));
  const scale = PHONE.width / s.screen[0];
  return [c[0] * scale, c[1] * scale];
}

async function touch(page, type, points) {
  await page.cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y, id]) => ({x, y, id})),
  });
}

async function shot(page, name) {
  await page.screenshot({path: join(OUT, String(++shotNumber).padStart(2, '0') + '-' + name + '.png')});
}

// A tap that lasts until the game has drawn two frames with the finger down, so that a slow
// software renderer cannot miss it.
async function tap(page, control) {
  const from = (await state(page)).frame;
  await touch(page, 'touchStart', [[...control, 2]]);
  await waitFor(page, 'a frame sees the tap', (s) => s.frame >= from + 2, 60);
  await touch(page, 'touchEnd', []);
}

// The thumb on the stick, pushed by `push` from its middle for `seconds` of game time, then
// lifted. (Headless chromium takes a tap by another finger while one drags for the end of a
// scroll, which never reaches the page; a player's two thumbs work, so the test takes turns.)
async function steer(page, stickAt, push, seconds) {
  await touch(page, 'touchStart', [[...stickAt, 1]]);
  await touch(page, 'touchMove', [[stickAt[0] + push[0], stickAt[1] + push[1], 1]]);
  const from = await state(page);
  await waitFor(page, 'the stick is held', (s) => s.time >= from.time + seconds, 60);
  await touch(page, 'touchEnd', []);
}

// Free steering turns the hero by an amount a frame, so a look round lasts `frames` frames
// (about 2 degrees each at full stick), however slowly the software renderer draws them.
async function lookRound(page, stickAt, push, frames) {
  await touch(page, 'touchStart', [[...stickAt, 1]]);
  await touch(page, 'touchMove', [[stickAt[0] + push[0], stickAt[1] + push[1], 1]]);
  const from = await state(page);
  await waitFor(page, 'the stick is held aside', (s) => s.frame >= from.frame + frames, 60);
  await touch(page, 'touchEnd', []);
}

async function main() {
  rmSync(OUT, {recursive: true, force: true});
  mkdirSync(OUT, {recursive: true});
  const profile = mkdtempSync(join(tmpdir(), 'pa-web-touch-win-'));
  const {server, url} = await startServer();
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, userDataDir: profile, args});
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    page.on('console', (m) => { if (m.type() === 'error') failures.push('console error: ' + m.text()); });
    page.on('pageerror', (e) => failures.push('page error: ' + e.message));
    page.cdp = await page.createCDPSession();

    // A fresh browser: the Shore campaign's current level is its first, Landing.
    await page.goto(url + '?scene=campaign-shore');
    let s = await waitFor(page, 'the level shows its controls',
                          (x) => x.scene === 'campaign-shore' && x.controls && x.controls.Attack && x.controls.Lock, 120);
    await shot(page, 'controls-shown');
    const stickAt = at(s, 'Joystick');
    const forward = [0, -PUSH];
    const aside = [PUSH, 0];

    const start = s.time;
    let lookAt = start + LOOK_EVERY;
    let shots = 0;
    for (;;) {
      s = await state(page);
      if ((s.store && s.store['shore-unlocked-level'] || 0) >= 1) break;
      if ((s.counters && s.counters.playerDeaths) > 0) {
        check(false, 'the hero lives through Landing (died at ' + (s.time - start).toFixed(1) + ' s)');
        break;
      }
      if (s.time - start > GIVE_UP) {
        check(false, `Landing is won within ${GIVE_UP} s of play (counters ${JSON.stringify(s.counters)})`);
        break;
      }
      if (s.time >= lookAt) {
        // Nothing ahead for a while, maybe: free steering, the stick aside to turn, locked again.
        await tap(page, at(s, 'Free'));
        await lookRound(page, stickAt, aside, 30);
        await tap(page, at(await state(page), 'Lock'));
        lookAt = (await state(page)).time + LOOK_EVERY;
        continue;
      }
      // Locked on, forward is at what the lock shows; then two blows.
      await steer(page, stickAt, forward, 0.5);
      await tap(page, at(s, 'Attack'));
      await tap(page, at(s, 'Attack'));
      if (s.time - start > 4 * shots && shots < 4) await shot(page, 'fighting-' + ++shots);
    }
    s = await state(page);
    const time = (s.time - start).toFixed(1);
    check((s.store && s.store['shore-unlocked-level'] || 0) >= 1, `Landing is won by touch alone (in ${time} s of play)`);
    await sleep(1500);
    await shot(page, 'won');
  } catch (error) {
    failures.push(String(error && error.stack || error));
  } finally {
    await browser.close();
    server.kill();
    rmSync(profile, {recursive: true, force: true});
  }
  for (const f of failures) console.error('touch-win test: ' + f);
  console.log(failures.length ? 'touch-win test: FAILED' : 'touch-win test: passed (screenshots in ' + OUT + ')');
  process.exit(failures.length ? 1 : 0);
}

await main();
