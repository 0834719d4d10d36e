// What the browser tests share: the page's server, Debian's chromium as a phone, reading the
// game's state and touching its screen. (puppeteer-core from tests/web/package-lock.json.)

import {join} from 'node:path';
import puppeteer from 'puppeteer-core';

const CHROMIUM = process.env.PA_CHROMIUM || '/usr/bin/chromium';

export const PHONE = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// Long enough to be seen even by a slow software-rendered frame during a menu's fade.
export const PRESS_MS = 450;

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
export const failures = [];

export function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED ') + what);
  if (!ok) failures.push(what);
  return ok;
}

// serve-web on a free port: the same server the other page tests use.
export {startServer} from './game-page.mjs';

export function launch(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: CHROMIUM, headless: true, userDataDir: profile, args});
}

// A new tab as the phone's screen; any console error or uncaught exception of the page fails
// the test.
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push('console error: ' + message.text());
  });
  page.on('pageerror', (error) => failures.push('page error: ' + error.message));
  page.cdp = await page.createCDPSession();
  return page;
}

export async function state(page) {
  return JSON.parse(await page.evaluate(() =>
    window.Module && Module.calledRun && Module.paState ? Module.paState() : '{}'));
}

export async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s.scene && test(s)) return s;
    if (Date.now() > end) {
      check(false, what + ' (within ' + seconds + ' s; last state ' + JSON.stringify(s) + ')');
      throw new Error('stopped: ' + what);
    }
    await sleep(50);
  }
}

export async function touch(page, type, points) {
  await page.cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], i) => ({x, y, id: points[i][2] ?? i})),
  });
}

// The finger stays down until the game has drawn two frames with it: on a slow software
// renderer a frame takes longer than a press, and a press that starts and ends between two
// frames never reaches the buttons.
export async function tap(page, [x, y]) {
  const from = (await state(page)).frame;
  await touch(page, 'touchStart', [[x, y]]);
  await sleep(PRESS_MS);
  await waitFor(page, 'a frame sees the finger down', (s) => s.frame >= from + 2, 60);
  await touch(page, 'touchEnd', []);
}

let shotNumber = 0;
export async function shot(page, out, name) {
  const file = join(out, String(++shotNumber).padStart(2, '0') + '-' + name.replace(/[^\w-]+/g, '-') + '.png');
  await page.screenshot({path: file});
}
