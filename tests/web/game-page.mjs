// What every browser test of the game shares, whatever the engine that drives the page: the
// server, the report of checks, and a `GamePage` that reads the game's state and touches it.
//
// An engine's driver (engines/*.mjs) offers a page as an object with
//   goto(url), reload()               load and wait for the document
//   evaluate(expression)              the value of a JavaScript expression in the page
//   down(x, y, id), move(x, y, id), up(id)
//                                     a finger (or, where the driver has no touch, the mouse)
//                                     pressed, moved and lifted at CSS pixels; `id` tells
//                                     fingers apart, and up(id) lifts that finger only
//   screenshot(file)                  a PNG of what the page shows
// and `touch` (true when those are touches).

import {spawn} from 'node:child_process';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const HERE = dirname(fileURLToPath(import.meta.url));
const SERVER = join(HERE, '..', '..', 'scripts', 'serve-web.py');

// Long enough to be seen even by a slow software-rendered frame during a menu's fade.
export const PRESS_MS = 450;

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Checks print as they go and fail the run at its end.
export class Report {
  constructor(name) {
    this.name = name;
    this.failures = [];
  }
  check(ok, what) {
    console.log((ok ? 'ok    ' : 'FAILED ') + what);
    if (!ok) this.failures.push(what);
    return ok;
  }
  fail(what) {
    this.failures.push(what);
  }
  // Prints the verdict and gives the process's exit code.
  finish(out) {
    for (const f of this.failures) console.error(this.name + ': ' + f);
    console.log(this.failures.length ? this.name + ': FAILED' : this.name + ': passed (screenshots in ' + out + ')');
    return this.failures.length ? 1 : 0;
  }
}

// The game's own server (scripts/serve-web.py) on a free port of 127.0.0.1.
export function startServer(site) {
  const server = spawn('python3', [SERVER, '--port', '0', '--host', '127.0.0.1', site],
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

// An expression that reads what the store holds under `key` (-1: nothing), through the
// game's pa_stored_int; null before the game runs.
function storedExpression(key) {
  return `(function (key) {
    if (!window.Module || !Module.calledRun || !Module._pa_stored_int) return null;
    var bytes = new TextEncoder().encode(key);
    var at = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, at);
    Module.HEAPU8[at + bytes.length] = 0;
    var value = Module._pa_stored_int(at, -1);
    Module._free(at);
    return value;
  })(${JSON.stringify(key)})`;
}

// The game in one page of one browser, as a player's test sees it.
export class GamePage {
  constructor(driver, report, out, prefix = '') {
    this.driver = driver;
    this.report = report;
    this.out = out;
    this.prefix = prefix;
    this.shots = 0;
  }

  // Nothing while the page goes (a reload, a card's button that opens another address).
  async state() {
    try {
      const text = await this.driver.evaluate(
        "window.Module && Module.calledRun && Module.paState ? Module.paState() : '{}'");
      return JSON.parse(text || '{}');
    } catch (error) {
      if (/destroyed|navigat|detached/i.test(String(error && error.message))) return {};
      throw error;
    }
  }

  stored(key) { return this.driver.evaluate(storedExpression(key)); }

  async waitFor(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const s = await this.state();
      if (test(s)) return s;
      if (Date.now() > end) {
        this.report.check(false, what + ' (within ' + seconds + ' s; last state ' + JSON.stringify(s) + ')');
        throw new Error('stopped: ' + what);
      }
      await sleep(100);
    }
  }

  inScene(scene, seconds = 30) {
    return this.waitFor('reaches scene ' + scene, (s) => s.scene === scene, seconds);
  }

  // Waits for `seconds` of the game's own time: on a slow software renderer the game runs
  // slower than the clock (a frame's step is capped), and fades and title cards go by game time.
  async gameSeconds(seconds) {
    const from = (await this.state()).time;
    await this.waitFor(`${seconds} s of game time pass`, (s) => s.time >= from + seconds, 20 * seconds);
  }

  // Menus fade in and take no taps until they are shown.
  settle() { return this.gameSeconds(1.5); }

  // The finger stays down until the game has drawn two frames with it: on a slow software
  // renderer a frame takes longer than a press, and a press that starts and ends between two
  // frames never reaches the buttons.
  async tap([x, y]) {
    const from = (await this.state()).frame;
    await this.driver.down(x, y, 0);
    await sleep(PRESS_MS);
    await this.waitFor('a frame sees the finger down', (s) => s.frame >= from + 2, 60);
    await this.driver.up(0);
  }

  // Taps an element of the page around the game (a card's button) at its middle; returns its
  // height in CSS pixels.
  async tapElement(id) {
    const box = await this.driver.evaluate(`(function () {
      var r = document.getElementById(${JSON.stringify(id)}).getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2, r.height];
    })()`);
    await this.driver.down(box[0], box[1], 0);
    await sleep(100);
    await this.driver.up(0);
    return box[2];
  }

  async shot(name) {
    const file = join(this.out, this.prefix + String(++this.shots).padStart(2, '0') + '-' + name + '.png');
    await this.driver.screenshot(file);
    return file;
  }

  // Opens the page and waits for the main menu's first frames; returns how long that took.
  async open(url) {
    const start = Date.now();
    await this.driver.goto(url);
    await this.waitFor('shows the main menu', (s) => s.scene === 'main-menu' && s.frame >= 1, 180);
    return Date.now() - start;
  }

  async reload() {
    await this.driver.reload();
    await this.waitFor('shows the main menu after the reload', (s) => s.scene === 'main-menu' && s.frame >= 1, 180);
  }

  // Waits until every save the game committed is in IndexedDB.
  saved(what) {
    return this.waitFor(what + ' is written to IndexedDB',
                        (s) => s.saves && s.saves.requested > 0 && s.saves.durable >= s.saves.requested, 30);
  }
}
