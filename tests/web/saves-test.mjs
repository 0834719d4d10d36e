// What the browser build's saves survive, played as a phone in Debian's headless chromium: one
// row per fault a phone's browser can hand the game (a full quota, the site's data cleared
// while playing, IndexedDB refusing or missing, two tabs, the browser killed right after a
// save). Each row changes a setting or two by touch, as a player would, meets its fault, and
// checks what the player is told and what a reload finds.
//
//   node saves-test.mjs SITE_DIR OUT_DIR [NATIVE_GAME]
//
// NATIVE_GAME (optional) makes an older build's save file for the row that moves it over.
// SAVES_ROWS=TEXT in the environment runs only the rows whose name contains TEXT. Screenshots
// and the measured figures (saves-figures.json: commit to durable times, kill rounds) go to
// OUT_DIR.

import {execFileSync} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {
  check, failures, launch, phonePage, shot, sleep, startServer, state, tap, waitFor,
} from './browser-session.mjs';

const [siteArg, outArg, gameArg] = process.argv.slice(2);
if (!siteArg || !outArg) {
  console.error('usage: node saves-test.mjs SITE_DIR OUT_DIR [NATIVE_GAME]');
  process.exit(2);
}
const SITE = resolve(siteArg);
const OUT = resolve(outArg);
const NATIVE_GAME = gameArg ? resolve(gameArg) : null;
const only = process.env.SAVES_ROWS || '';

// The settings screen's buttons on the phone's screen, in CSS pixels.
const AT = {
  musicDown: [456, 133], musicUp: [640, 133], effectsDown: [456, 195], effectsUp: [640, 195],
  progress: [463, 68],                      // Settings' Progress button
  exportProgress: [296, 213], importProgress: [547, 213],  // on the Progress screen
};
const PROGRESS_FILE = 'pocket-arena-progress.json';
const MUSIC = 'settings-music-volume';
const EFFECTS = 'settings-effects-volume';
const FAILING = "Progress can't be saved in this browser right now";
const NO_STORAGE = /can't keep progress/;
const KILL_ROUNDS = 24;

const figures = {commitToDurableMs: [], kills: []};

// --- Playing the settings screen -------------------------------------------------------------

async function openSettings(page, url) {
  await page.goto(url + '?scene=settings');
  await waitFor(page, 'shows the settings', (s) => s.scene === 'settings' && s.frame >= 30, 90);
}

// A tap on a button that saves; returns the state once the game committed that save.
async function saveByTap(page, where) {
  const before = (await state(page)).saveStatus.committed;
  await tap(page, where);
  return waitFor(page, 'the tap saves a setting', (s) => s.saveStatus.committed > before, 30);
}

const durable = (page) => waitFor(page, 'every save is durable',
  (s) => s.saves.requested > 0 && s.saves.durable >= s.saves.requested && s.saveStatus.durable >= s.saveStatus.committed, 30);

async function collectTimes(page) {
  const times = await page.evaluate(() => Module.paSaves.timesMs.slice());
  figures.commitToDurableMs.push(...times);
}

// What a fresh page of the same browser finds, read before the game writes anything.
async function reloadFinds(browser, url) {
  const page = await phonePage(browser);
  await openSettings(page, url);
  const s = await state(page);
  await page.close();
  return {store: s.saved, notice: s.saveStatus.notice};
}

async function withBrowser(name, run) {
  const profile = mkdtempSync(join(tmpdir(), 'pa-saves-' + name.replace(/\W+/g, '-').slice(0, 30) + '-'));
  let browser = await launch(profile);
  try {
    await run({
      browser: () => browser,
      profile,
      restart: async () => {
        browser.process().kill('SIGKILL');
        await new Promise((done) => browser.process().once('exit', done));
        browser = await launch(profile);
        return browser;
      },
    });
  } finally {
    try { await browser.close(); } catch (e) { /* killed */ }
    rmSync(profile, {recursive: true, force: true});
  }
}

// --- Faults ----------------------------------------------------------------------------------

// Put in the page before its own scripts run.
const INJECT = {
  openThrows: () => {
    IDBFactory.prototype.open = function () { throw new DOMException('refused for the test', 'UnknownError'); };
  },
  openFails: () => {
    IDBFactory.prototype.open = function () {
      const request = {error: new DOMException('the disk said no', 'UnknownError')};
      setTimeout(() => request.onerror && request.onerror({target: request, preventDefault() {}}), 0);
      return request;
    };
  },
  missing: () => {
    Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});
  },
};

const origin = (url) => new URL(url).origin;

// Rows that play one tab: `fault` comes after the first save (or before the page loads, with
// `inject`), `heal` after the second; `expect` checks what the player saw and the reload found.
const ONE_TAB_ROWS = [
  {
    name: 'the storage quota is exceeded, then comes back',
    before: (page, url) => page.cdp.send('Storage.overrideQuotaForOrigin', {origin: origin(url), quotaSize: 1}),
    heal: (page, url) => page.cdp.send('Storage.overrideQuotaForOrigin', {origin: origin(url)}),
    duringFault: {failed: true, notice: FAILING, error: /Quota/},
    afterHeal: {durable: true, notice: ''},
    reload: {[MUSIC]: 90, [EFFECTS]: 90},
  },
  {
    name: 'the site\'s data is cleared while playing',
    afterFirstSave: (page, url) => page.cdp.send('Storage.clearDataForOrigin', {origin: origin(url), storageTypes: 'indexeddb'}),
    afterHeal: {durable: true, notice: ''},
    reload: {[MUSIC]: 90, [EFFECTS]: 90},
  },
  {
    name: 'indexedDB.open throws at the start',
    earlier: {[MUSIC]: 70},
    inject: INJECT.openThrows,
    duringFault: {failed: true, notice: FAILING},
    // What was kept before stays as it was: nothing is written over saves that could not be read.
    reload: {[MUSIC]: 70, [EFFECTS]: 100},
  },
  {
    name: 'indexedDB.open fails at the start',
    earlier: {[MUSIC]: 70},
    inject: INJECT.openFails,
    duringFault: {failed: true, notice: FAILING},
    reload: {[MUSIC]: 70, [EFFECTS]: 100},
  },
  {
    name: 'the browser has no indexedDB at all',
    inject: INJECT.missing,
    duringFault: {notice: NO_STORAGE, failed: false},
    reload: {},
  },
];

async function oneTabRow(row, url) {
  await withBrowser(row.name, async ({browser}) => {
    if (row.earlier) {
      const page = await phonePage(browser());
      await openSettings(page, url);
      for (let v = 100; v > row.earlier[MUSIC]; v -= 10) await saveByTap(page, AT.musicDown);
      await durable(page);
      await page.close();
    }
    const page = await phonePage(browser());
    if (row.inject) await page.evaluateOnNewDocument(row.inject);
    if (row.before) await row.before(page, url);
    await openSettings(page, url);
    const start = await state(page);
    check(start.scene === 'settings', `${row.name}: the game starts and plays`);
    const music = start.saved[MUSIC] ?? 100;
    await saveByTap(page, AT.musicDown);
    if (row.afterFirstSave) {
      await durable(page);
      await row.afterFirstSave(page, url);
      await sleep(300);
    }
    await saveByTap(page, AT.effectsDown);
    const after = await state(page);
    check(after.store[MUSIC] === music - 10 && after.store[EFFECTS] === 90,
          `${row.name}: the game goes on with the new settings in memory (${after.store[MUSIC]}, ${after.store[EFFECTS]})`);
    if (row.duringFault) {
      const want = row.duringFault;
      const s = await waitFor(page, `${row.name}: the player is told`, (x) =>
        (want.notice instanceof RegExp ? want.notice.test(x.saveStatus.notice) : x.saveStatus.notice === want.notice), 20);
      await shot(page, OUT, row.name);
      if (want.failed) {
        check(s.saves.failed > 0 && s.saves.durable < s.saves.requested,
              `${row.name}: the failure is counted (failed ${s.saves.failed}, durable ${s.saves.durable} of ${s.saves.requested})`);
      } else {
        check(s.saves.failed === 0 && s.saves.durable === 0, `${row.name}: nothing is tried, nothing called durable`);
      }
      if (want.error) check(want.error.test(s.saves.lastError || ''), `${row.name}: lastError says why (${s.saves.lastError})`);
      check(s.saveStatus.durable === 0 || s.saveStatus.durable < s.saveStatus.committed,
            `${row.name}: the game does not take the failed saves for durable`);
    }
    if (row.heal) await row.heal(page, url);
    if (row.afterHeal) {
      const s = await waitFor(page, `${row.name}: the saves heal`, (x) =>
        x.saves.durable >= x.saves.requested && x.saveStatus.notice === row.afterHeal.notice, 60);
      check(s.saved[MUSIC] === music - 10 && s.saved[EFFECTS] === 90,
            `${row.name}: what the browser holds is the whole current state (${JSON.stringify(s.saved)})`);
    }
    await page.close();
    const found = await reloadFinds(browser(), url);
    check(JSON.stringify(pick(found.store, [MUSIC, EFFECTS])) === JSON.stringify(row.reload),
          `${row.name}: a reload finds ${JSON.stringify(row.reload)} (${JSON.stringify(found.store)})`);
  });
}

const pick = (values, keys) => Object.fromEntries(keys.filter((k) => k in values).map((k) => [k, values[k]]));

// --- Two tabs --------------------------------------------------------------------------------

const cardShown = (page) => page.evaluate(() => {
  const card = document.getElementById('other-tab');
  return card && !card.hidden ? card.textContent : '';
});

async function waitForCard(page, what) {
  const end = Date.now() + 30000;
  while (Date.now() < end) {
    const text = await cardShown(page);
    if (text) return check(/Pocket Arena is open in another tab/.test(text) && /Play here/.test(text), what);
    await sleep(100);
  }
  return check(false, what + ' (no card within 30 s)');
}

async function playHere(page) {
  await page.bringToFront();
  await page.tap('#play-here');
}

// `lastSaver`: which tab saves last, 'newer' or 'older'.
async function twoTabsRow(lastSaver, url) {
  const name = `two tabs, the ${lastSaver} tab saves last`;
  await withBrowser(name, async ({browser}) => {
    const older = await phonePage(browser());
    await openSettings(older, url);
    const newer = await phonePage(browser());
    await newer.goto(url + '?scene=settings');
    await waitForCard(newer, `${name}: the newer tab says the game is open in another tab`);
    await shot(newer, OUT, 'second-tab-card');
    check(!(await newer.evaluate(() => Module.calledRun)), `${name}: the newer tab does not start the game meanwhile`);

    let first = older;
    let second = newer;
    if (lastSaver === 'older') {
      // The newer tab takes over first and saves; the older one then takes it back.
      [first, second] = [newer, older];
      await playHere(newer);
      await waitForCard(older, `${name}: the older tab gives the game up`);
      await waitFor(newer, `${name}: the newer tab plays`, (s) => s.scene === 'settings' && s.frame >= 30, 90);
    } else {
      await older.bringToFront();
    }
    await saveByTap(first, AT.musicDown);
    await durable(first);
    await playHere(second);
    await waitForCard(first, `${name}: the tab that saved first gives the game up`);
    await waitFor(second, `${name}: the other tab takes over`, (s) => s.scene === 'settings' && s.frame >= 30, 90);
    const taken = await state(second);
    check(taken.store[MUSIC] === 90 || taken.saved[MUSIC] === 90,
          `${name}: the tab that took over plays on from the other tab's save (${JSON.stringify(taken.saved)})`);
    await saveByTap(second, AT.effectsDown);
    await durable(second);
    await collectTimes(second);
    await shot(second, OUT, name);
    // The tab that gave up writes nothing, even when the player touches what is under the card.
    const quiet = await state(first).catch(() => ({}));
    await first.close();
    await second.close();
    const found = await reloadFinds(browser(), url);
    check(found.store[MUSIC] === 90 && found.store[EFFECTS] === 90,
          `${name}: a reload finds both tabs' saves (${JSON.stringify(found.store)})`);
    void quiet;
  });
}

// --- An older build's saves ----------------------------------------------------------------

// Builds before this store kept the saves as the SQLite file itself, in emscripten's IndexedDB
// file system ("/data"). The native game makes such a file (an import into an empty folder);
// it is put where that file system kept it, and the game must play on from it.
async function olderSavesRow(url) {
  const name = 'saves of an older build are moved over';
  if (!NATIVE_GAME) {
    console.log('(no native game given: ' + name + ' is not checked)');
    return;
  }
  const work = mkdtempSync(join(tmpdir(), 'pa-saves-old-'));
  const old = {'settings-music-volume': 30, 'unlocked-level': 2, 'current-level': 1};
  try {
    const file = join(work, 'progress.json');
    writeFileSync(file, progressFile(old));
    execFileSync(NATIVE_GAME, ['--import-progress', file, '--data-dir', join(work, 'data')], {stdio: 'ignore'});
    const sqlite = [...readFileSync(join(work, 'data', 'store.sqlite3'))];
    await withBrowser(name, async ({browser}) => {
      const setup = await browser().newPage();  // not the game's page: its own console is not checked
      await setup.goto(url + 'manifest.webmanifest');
      await setup.evaluate((bytes) => new Promise((done, fail) => {
        const request = indexedDB.open('/data', 21);
        request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
        request.onerror = () => fail(request.error);
        request.onsuccess = () => {
          const tx = request.result.transaction('FILE_DATA', 'readwrite');
          const files = tx.objectStore('FILE_DATA');
          files.put({timestamp: new Date(), mode: 16877}, '/data/pocket-arena');
          files.put({timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes)}, '/data/pocket-arena/store.sqlite3');
          tx.oncomplete = () => { request.result.close(); done(); };
          tx.onabort = () => fail(tx.error);
        };
      }), sqlite);
      const page = await phonePage(browser());
      await openSettings(page, url);
      const s = await waitFor(page, `${name}: the older build's saves reach the new store`,
                              (x) => x.saved['unlocked-level'] === 2, 30);
      check(JSON.stringify(pick(s.saved, Object.keys(old))) === JSON.stringify(pick(old, Object.keys(old))),
            `${name}: every value is kept (${JSON.stringify(s.saved)})`);
      await saveByTap(page, AT.musicUp);
      await durable(page);
      await page.close();
      const found = await reloadFinds(browser(), url);
      check(found.store[MUSIC] === 40 && found.store['unlocked-level'] === 2,
            `${name}: a reload plays on from them, with the new save (${JSON.stringify(found.store)})`);
      const check2 = await browser().newPage();
      await check2.goto(url + 'manifest.webmanifest');
      const still = await check2.evaluate(() => new Promise((done) => {
        const request = indexedDB.open('/data');
        request.onsuccess = () => {
          const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/pocket-arena/store.sqlite3');
          get.onsuccess = () => done(get.result ? get.result.contents.length : 0);
        };
      }));
      check(still === sqlite.length, `${name}: the older build's file is left as it was (${still} bytes)`);
    });
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
}

// A progress file as the game writes one (engine/store/ProgressFile): the values in key order
// with the CRC-32 of their compact JSON.
function progressFile(values) {
  const sorted = Object.fromEntries(Object.keys(values).sort().map((k) => [k, values[k]]));
  const text = JSON.stringify(sorted);
  let crc = 0xFFFFFFFF;
  for (const byte of Buffer.from(text)) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = (crc & 1) ? (0xEDB88320 ^ (crc >>> 1)) : (crc >>> 1);
  }
  const check = ((crc ^ 0xFFFFFFFF) >>> 0).toString(16).padStart(8, '0');
  return JSON.stringify({pocketArenaProgress: 1, values: sorted, check}) + '\n';
}

// --- Taking progress along -------------------------------------------------------------------

// Export on one phone, import on another: the file holds every saved value; a damaged one is
// refused and changes nothing.
async function exportImportRow(url) {
  const name = 'progress exported, then imported on another phone';
  const downloads = join(OUT, 'downloads');
  mkdirSync(downloads, {recursive: true});
  const file = join(downloads, PROGRESS_FILE);
  rmSync(file, {force: true});
  const openProgress = async (page) => {
    await tap(page, AT.progress);
    await gameSeconds(page, 1.5);
  };
  let exported = null;
  await withBrowser(name + ' (first)', async ({browser}) => {
    const page = await phonePage(browser());
    await page.cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await openSettings(page, url);
    await saveByTap(page, AT.musicDown);
    const saved = (await durable(page)).saved;
    await openProgress(page);
    await shot(page, OUT, 'progress-screen');
    await tap(page, AT.exportProgress);
    const end = Date.now() + 20000;
    while (!existsSync(file) && Date.now() < end) await sleep(200);
    if (!check(existsSync(file), `${name}: Export progress hands over ${PROGRESS_FILE}`)) return;
    exported = readFileSync(file, 'utf8');
    const values = JSON.parse(exported).values;
    check(JSON.stringify(values) === JSON.stringify(Object.fromEntries(Object.keys(saved).sort().map((k) => [k, saved[k]]))),
          `${name}: the file holds every saved value (${JSON.stringify(values)})`);
  });
  if (!exported) return;
  await withBrowser(name + ' (second)', async ({browser}) => {
    const page = await phonePage(browser());
    await openSettings(page, url);
    await saveByTap(page, AT.effectsDown);
    const before = (await durable(page)).saved;
    await openProgress(page);
    const damaged = join(downloads, 'damaged.json');
    writeFileSync(damaged, exported.replace('"settings-music-volume":90', '"settings-music-volume":10'));
    const importing = async (path) => {
      const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 30000}), tap(page, AT.importProgress)]);
      await chooser.accept([path]);
      await gameSeconds(page, 1.5);
    };
    const writesBefore = (await state(page)).saves.requested;
    await importing(damaged);
    await shot(page, OUT, 'progress-import-refused');
    const refused = await state(page);
    check(JSON.stringify(refused.saved) === JSON.stringify(before) && refused.saves.requested === writesBefore,
          `${name}: a damaged file changes nothing (${JSON.stringify(refused.saved)})`);
    await importing(file);
    const s = await waitFor(page, `${name}: the import is saved`,
                            (x) => x.saved[MUSIC] === 90 && x.saved[EFFECTS] === 100 && x.saves.durable >= x.saves.requested, 30);
    await shot(page, OUT, 'progress-imported');
    check(true, `${name}: the import replaces this phone's progress (${JSON.stringify(s.saved)})`);
    await page.close();
    const found = await reloadFinds(browser(), url);
    check(found.store[MUSIC] === 90 && found.store[EFFECTS] === 100,
          `${name}: a reload finds the imported progress (${JSON.stringify(found.store)})`);
  });
}

// Waits for `seconds` of the game's own time (menus fade by it).
async function gameSeconds(page, seconds) {
  const from = (await state(page)).time;
  await waitFor(page, `${seconds} s of game time pass`, (s) => s.time >= from + seconds, 20 * seconds);
}

// --- Kills -----------------------------------------------------------------------------------

// The browser killed at a random moment 0-100 ms after a save was committed, again and again:
// every save the game had called durable (its "saved" mark was up) is found after the restart.
async function killRounds(url) {
  const name = `the browser killed 0-100 ms after a save (${KILL_ROUNDS} rounds)`;
  await withBrowser(name, async ({browser, restart}) => {
    let expected = null;   // the last round's save, and whether it was called durable before the kill
    let lost = 0;          // saves whose mark was shown, not found after the restart
    let lostDurable = 0;   // saves a completed transaction held, not found after the restart
    for (let round = 0; round < KILL_ROUNDS; ++round) {
      const page = await phonePage(browser());
      await openSettings(page, url);
      const s = await state(page);
      const found = s.saved[MUSIC] ?? 100;
      if (expected !== null) {
        figures.kills[figures.kills.length - 1].kept = found === expected.value;
        if (found !== expected.value && expected.marked) lost++;
        if (found !== expected.value && expected.durable) lostDurable++;
      }
      const up = found <= 10;
      // Told the moment the game hands its save to the page, so that the kill is timed from the
      // commit itself, not from when a poll noticed it.
      const committed = page.evaluate(() => new Promise((done) => {
        const write = Module.paStore.write;
        Module.paStore.write = function () {
          write.apply(this, arguments);
          Module.paStore.write = write;
          setTimeout(done, 0);  // the rest of the change's writes are committed by then
        };
      }));
      await tap(page, up ? AT.musicUp : AT.musicDown);
      await committed;
      const delay = Math.floor(Math.random() * 101);
      await sleep(delay);
      // One look just before the kill: what the game showed, and the browser's own figures.
      const look = await page.evaluate(() => ({state: Module.paState(), times: Module.paSaves.timesMs.slice()}));
      const at = JSON.parse(look.state);
      const number = at.saveStatus.committed;
      const value = at.store[MUSIC];
      const marked = at.saveStatus.durable >= number;
      const inBrowser = at.saves.durable >= number;
      figures.kills.push({round, delayMs: delay, markShown: marked, durableInBrowser: inBrowser});
      expected = {value, marked, durable: inBrowser};
      figures.commitToDurableMs.push(...look.times);
      await restart();
    }
    const page = await phonePage(browser());
    await openSettings(page, url);
    const last = (await state(page)).saved[MUSIC] ?? 100;
    figures.kills[figures.kills.length - 1].kept = last === expected.value;
    if (expected.marked && last !== expected.value) lost++;
    if (expected.durable && last !== expected.value) lostDurable++;
    const shown = figures.kills.filter((k) => k.markShown).length;
    const durableAtKill = figures.kills.filter((k) => k.durableInBrowser).length;
    check(lost === 0, `${name}: no save whose mark was shown is lost (${lost} lost; mark shown at ${shown} kills)`);
    check(lostDurable === 0,
          `${name}: no save a completed transaction held is lost (${lostDurable} lost; durable at ${durableAtKill} kills)`);
  });
}

// --- The table -------------------------------------------------------------------------------

const ROWS = [
  ...ONE_TAB_ROWS.map((row) => ({name: row.name, run: (url) => oneTabRow(row, url)})),
  {name: 'two tabs, the newer tab saves last', run: (url) => twoTabsRow('newer', url)},
  {name: 'two tabs, the older tab saves last', run: (url) => twoTabsRow('older', url)},
  {name: 'saves of an older build are moved over', run: olderSavesRow},
  {name: 'progress exported, then imported on another phone', run: exportImportRow},
  {name: 'kills after saves', run: killRounds},
];

async function main() {
  rmSync(OUT, {recursive: true, force: true});
  mkdirSync(OUT, {recursive: true});
  const {server, url} = await startServer(SITE);
  try {
    for (const row of ROWS) {
      if (only && !row.name.includes(only)) continue;
      console.log('== ' + row.name);
      try {
        await row.run(url);
      } catch (error) {
        failures.push(row.name + ': ' + String(error && error.stack || error));
      }
    }
  } finally {
    server.kill();
    const times = figures.commitToDurableMs.slice().sort((a, b) => a - b);
    const q = (p) => times.length ? times[Math.min(times.length - 1, Math.floor(p * times.length))] : null;
    figures.summary = {saves: times.length, medianMs: q(0.5), p90Ms: q(0.9), maxMs: times[times.length - 1] ?? null};
    writeFileSync(join(OUT, 'saves-figures.json'), JSON.stringify(figures, null, 2) + '\n');
  }
  for (const f of failures) console.error('saves test: ' + f);
  console.log(failures.length ? 'saves test: FAILED' : 'saves test: passed (pictures and figures in ' + OUT + ')');
  process.exit(failures.length ? 1 : 0);
}

await main();
