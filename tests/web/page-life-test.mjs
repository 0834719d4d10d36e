// What a phone's browser does to the page around the game, in headless chromium as a phone:
// the WebGL context taken away and given back (the level pauses and draws again) or never
// given back (a card offers a restart that keeps the progress); the phone held upright (the
// level pauses as on a hidden page and waits for the player); links the game cannot follow
// (a card with the game's plain address, one console line, no page error); and Safari's hint
// to add the game to the home screen (once, outside the home screen only).
//
//   node page-life-test.mjs SITE_DIR OUT_DIR
//
// Screenshots go to OUT_DIR/life-NN-*.png.

import {mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {GamePage, Report, sleep, startServer} from './game-page.mjs';
import {PHONE, chromiumPhonePage, launchChromium} from './engines/chromium.mjs';

const [siteArg, outArg] = process.argv.slice(2);
if (!siteArg || !outArg) {
  console.error('usage: node page-life-test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
const OUT = resolve(outArg);
mkdirSync(OUT, {recursive: true});
const report = new Report('page life test');
const check = (ok, what) => report.check(ok, what);
const LOST_CARD_MS = 5000;  // web/page.js: how long a lost picture may take to come back

// A profile of its own for each case: what one case leaves (a dismissed hint, a save) must not
// decide another.
async function withGame(url, run, {before} = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'pa-web-life-'));
  // Sound may start without a tap here, so that its going quiet can be seen.
  const browser = await launchChromium(profile, {autoplay: true});
  try {
    const driver = await chromiumPhonePage(browser, report);
    if (before) await driver.page.evaluateOnNewDocument(before);
    const game = new GamePage(driver, report, OUT, 'life-');
    game.shots = shots;
    try {
      await run(game, driver);
    } finally {
      shots = game.shots;
    }
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
}
let shots = 0;

// How much of a picture is drawn: how many distinct colours (in steps of 16) a screenshot of
// the page holds. A lost or blank canvas shows one or two.
async function colours(game) {
  const png = await game.driver.page.screenshot({encoding: 'base64'});
  return game.driver.page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      seen.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
    }
    return seen.size;
  }, png);
}

const sound = (driver) => driver.evaluate('(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : "none"');
const loseContext = (driver, restore) => driver.evaluate(`(function () {
  var gl = document.getElementById('canvas').getContext('webgl2');
  var lose = window.paLoseContext = window.paLoseContext || gl.getExtension('WEBGL_lose_context');
  if (${restore}) lose.restoreContext(); else lose.loseContext();
  return true;
})()`);
const cardText = (driver) => driver.evaluate(
  "document.getElementById('problem').hidden ? null : document.getElementById('problem-text').textContent");

// Into the first Shore level and past its title card, where the controls show.
async function inLevel(game, url) {
  await game.driver.goto(url + '?scene=campaign-shore');
  await game.inScene('campaign-shore', 60);
  await game.gameSeconds(5);
}

// Time stands still while the player is away: no frames, so the game's clock does not move.
async function standsStill(game, what) {
  const from = await game.state();
  await sleep(1500);
  const now = await game.state();
  check(now.time === from.time && now.paused, `${what}: the level is paused and its clock stands still`);
  check(await sound(game.driver) !== 'running', `${what}: the sound is quiet`);
}

async function lostAndRestored(url) {
  await withGame(url, async (game, driver) => {
    await inLevel(game, url);
    const drawn = await colours(game);
    check(await sound(driver) === 'running', 'the level plays its sound');
    const warningsBefore = driver.console.length;
    await loseContext(driver, false);
    await standsStill(game, 'the picture lost');
    await game.shot('picture-lost');
    await loseContext(driver, true);
    await game.waitFor('frames come again once the picture is back', (s) => s.frame > 0 && s.paused, 10);
    const from = (await game.state()).frame;
    await game.waitFor('the game draws again', (s) => s.frame >= from + 5, 20);
    await game.shot('picture-back-paused');
    const back = await colours(game);
    check(back > drawn / 4 && back > 40, `the level is drawn again (${back} colours, ${drawn} before the loss)`);
    check((await game.state()).paused, 'the level waits on its pause panel');
    check(await cardText(driver) === null, 'no card covers the game once the picture is back');
    await sleep(LOST_CARD_MS + 500);
    check(await cardText(driver) === null, 'no card comes after the picture came back');
    const noise = driver.console.slice(warningsBefore).filter((m) => /webgl|gl_/i.test(m.text));
    check(noise.length === 0, `the rebuild draws without WebGL complaints (${noise.length}: ${noise.slice(0, 2).map((m) => m.text).join(' | ')})`);
  });
}

async function lostForGood(url) {
  await withGame(url, async (game, driver) => {
    await inLevel(game, url);
    await game.saved('the level\'s first save');
    const saved = (await game.state()).store;
    await loseContext(driver, false);
    await sleep(LOST_CARD_MS + 1000);
    const text = await cardText(driver);
    check(text !== null && /picture/.test(text) && /progress is kept/.test(text),
          'a picture that does not come back gets a card: ' + text);
    await game.shot('picture-lost-for-good');
    await driver.evaluate('window.paBeforeRestart = true');
    const height = await game.tapElement('problem-action');
    check(height >= 54, `its button is thumb-sized (${height} CSS pixels tall)`);
    await game.waitFor('its Restart starts the game again',
                       (s) => s.scene === 'campaign-shore' && s.frame >= 1 && s.saves.requested === 0, 60);
    check(await driver.evaluate('!window.paBeforeRestart'), 'the page was loaded afresh');
    const kept = [];
    for (const key of Object.keys(saved)) kept.push(await game.stored(key) === saved[key]);
    check(kept.length > 0 && kept.every(Boolean), 'the restarted game has the progress: ' + JSON.stringify(saved));
  });
}

async function uprightPauses(url) {
  await withGame(url, async (game, driver) => {
    await inLevel(game, url);
    await driver.page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width});
    const card = await driver.evaluate("getComputedStyle(document.getElementById('turn')).display");
    check(card !== 'none', 'held upright, the "Turn your phone" card shows');
    await standsStill(game, 'held upright');
    await game.shot('upright');
    await driver.page.setViewport(PHONE);
    await sleep(1000);
    const from = await game.state();
    await sleep(1000);
    const now = await game.state();
    check(now.paused && now.frame > from.frame, 'turned back, the level draws and waits on its pause panel');
    check(await sound(driver) === 'running', 'turned back, the sound plays again');
    await game.shot('turned-back');
  });
}

// Links the game cannot follow: a card says so in a player's words and offers the game's
// plain address; the console gets the game's one line about it and nothing throws.
async function badLinks(url) {
  const cases = [
    {query: '?scene=nowhere', line: /nowhere/},
    {query: '?seed=abc', line: /--seed.*abc/},
  ];
  for (const {query, line} of cases) {
    await withGame(url, async (game, driver) => {
      const from = driver.console.length;
      await driver.goto(url + query);
      const end = Date.now() + 30000;
      let text = null;
      while (text === null && Date.now() < end) {
        await sleep(200);
        text = await cardText(driver);
      }
      // (The browser's own notices of deprecated features are not the page's.)
      const lines = driver.console.slice(from).map((m) => m.text).filter((t) => !/ is deprecated/.test(t));
      check(text !== null && /link/.test(text) && !/console|exit|abort|emscripten/i.test(text),
            `${query}: the card speaks to a player: ${text}`);
      check(lines.length === 1 && line.test(lines[0]),
            `${query}: one console line says why: ${JSON.stringify(lines)}`);
      await game.shot('bad-link-' + query.replace(/\W+/g, '-'));
      await game.tapElement('problem-action');
      await game.waitFor(`${query}: the card's button opens the game's plain address`,
                         (s) => s.scene === 'main-menu' && s.frame >= 1, 60);
      check(await driver.evaluate('location.search') === '', `${query}: the address has no options left`);
    });
  }
}

// Safari on an iPhone or iPad has navigator.standalone: false outside the home screen, true
// on it; other browsers have none.
async function homeScreenHint(url) {
  const standalone = (value) => `Object.defineProperty(Navigator.prototype, 'standalone', {get: () => ${value}})`;
  const shown = (driver) => driver.evaluate("!document.getElementById('home-screen-hint').hidden");
  await withGame(url, async (game, driver) => {
    await game.open(url);
    check(await shown(driver), 'Safari outside the home screen shows the home-screen hint');
    await game.shot('home-screen-hint');
    const height = await game.tapElement('home-screen-hint-done');
    check(height >= 54, `its button is thumb-sized (${height} CSS pixels tall)`);
    check(!await shown(driver), 'the hint goes when dismissed');
    await game.reload();
    check(!await shown(driver), 'a dismissed hint stays away');
  }, {before: standalone('false')});
  await withGame(url, async (game, driver) => {
    await game.open(url);
    check(!await shown(driver), 'started from the home screen, no hint');
  }, {before: standalone('true')});
  await withGame(url, async (game, driver) => {
    await game.open(url);
    check(!await shown(driver), 'a browser with full screen gets no hint');
  });
}

const {server, url} = await startServer(resolve(siteArg));
try {
  for (const part of [lostAndRestored, lostForGood, uprightPauses, badLinks, homeScreenHint]) {
    try {
      await part(url);
    } catch (error) {
      report.fail(part.name + ': ' + String(error && error.stack || error));
    }
  }
} finally {
  server.kill();
}
process.exit(report.finish(OUT));
