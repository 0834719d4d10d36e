// What the delivery tests share: the build served by scripts/serve-web.py, Debian's headless
// chromium as a phone, and the game's state read through Module.paState().

import {spawn} from 'node:child_process';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const HERE = dirname(fileURLToPath(import.meta.url));
export const ROOT = join(HERE, '..', '..');
const SERVER = join(ROOT, 'scripts', 'serve-web.py');
const CHROMIUM = process.env.PA_CHROMIUM || '/usr/bin/chromium';
export const PHONE = {width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true};

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Serves `site` on a free port of 127.0.0.1 (a secure origin, so the service worker runs);
// `extra` goes to the server's command line.
export function serve(site, extra = []) {
  const server = spawn('python3', [SERVER, '--port', '0', '--host', '127.0.0.1', ...extra, site],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((ready, fail) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /(https?:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) ready({url: m[1], stop: () => server.kill()});
    });
    server.on('exit', (code) => fail(new Error('the server stopped: ' + code)));
  });
}

export function launch(profile, args = []) {
  const all = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
               '--autoplay-policy=no-user-gesture-required', ...args];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) all.push('--no-sandbox');
  return puppeteer.launch({executablePath: CHROMIUM, headless: true, userDataDir: profile, args: all});
}

// A page of `browser` as a phone, whose page errors are collected in `errors`.
export async function phonePage(browser, errors) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.on('pageerror', (error) => errors.push('page error: ' + error.message));
  page.cdp = await page.createCDPSession();
  return page;
}

export async function gameState(page) {
  try {
    return JSON.parse(await page.evaluate(() =>
      window.Module && Module.calledRun && Module.paState ? Module.paState() : '{}'));
  } catch (error) {
    return {};  // the page is between two loads
  }
}

// Waits until `test` holds for the game's state; the last state when it never does.
export async function waitForState(page, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let s = {};
  while (Date.now() < end) {
    s = await gameState(page);
    if (test(s)) return {ok: true, state: s};
    await sleep(100);
  }
  return {ok: false, state: s};
}

// The checks of one test file: printed as they go, failures collected.
export function checker() {
  const failures = [];
  return {
    failures,
    check(ok, what) {
      console.log((ok ? 'ok    ' : 'FAILED ') + what);
      if (!ok) failures.push(what);
      return ok;
    },
  };
}
