// How the browser build reaches a phone, played in Debian's headless chromium:
//  0. no built file holds a path of the machine that built it;
//  1. a first visit gets the compressed files once (the service worker keeps what the page has
//     downloaded instead of fetching it again), and the music comes after the menu's first
//     frame, fetched when it first plays and then kept for offline play;
//  2. offline, the game and a level's music come from the worker's cache;
//  3. the worker keeps only a set of files of one build: a new worker whose files are a mix of
//     two builds is refused and the good cache stays, while a whole new build replaces it;
//  4. a page handed a mix (old script, new program or data) loads again, and says so to the
//     player if the mix persists;
//  5. a server whose folder is swapped for another build while browsers load it (as
//     scripts/build-web swaps build/web/) hands every visit one whole build;
//  6. served over HTTPS with the machine's own certificate (scripts/serve-web --https), a phone
//     that trusts it gets a secure origin: the worker installs and the game starts offline.
//
//   node delivery-test.mjs SITE_DIR OUT_DIR
//
// Screenshots and the servers' logs go to OUT_DIR.

import {execFileSync} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {ROOT, checker, launch, phonePage, serve, sleep, waitForState} from './served-build.mjs';

const [siteArg, outArg] = process.argv.slice(2);
if (!siteArg || !outArg) {
  console.error('usage: node delivery-test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
const SITE = resolve(siteArg);
const OUT = resolve(outArg);
mkdirSync(OUT, {recursive: true});
const work = mkdtempSync(join(tmpdir(), 'pa-delivery-'));
const {check, failures} = checker();
const pageErrors = [];
const cleanups = [];

const BUILD = readFileSync(join(SITE, 'pocket-arena.data')).subarray(-16).toString();
const OTHER = 'feedfacefeedface';
const inMenu = (s) => s.scene === 'main-menu';

function readLog(file) {
  let text = '';
  try { text = readFileSync(file, 'utf8'); } catch (e) { /* nothing served yet */ }
  return text.trim().split('\n').filter(Boolean).map((line) => {
    const [status, path, encoding, bytes] = line.split(' ');
    return {status: Number(status), path, encoding, bytes: Number(bytes)};
  });
}

async function browserWith(name) {
  const browser = await launch(join(work, 'profile-' + name));
  cleanups.push(() => browser.close().catch(() => {}));
  return browser;
}

async function servedCopy(name, extra = []) {
  const site = join(work, name);
  cpSync(SITE, site, {recursive: true});
  const log = join(OUT, name + '-server.log');
  rmSync(log, {force: true});
  const server = await serve(site, ['--log', log, ...extra]);
  cleanups.push(server.stop);
  return {site, log, url: server.url};
}

// The files of the build as another build would have them: the same bytes with OTHER for the
// build id wherever the build stamped it (the service worker included, with its own cache name).
function restamp(site, files) {
  for (const file of files) {
    const path = join(site, file);
    if (file === 'pocket-arena.js' || file === 'service-worker.js') {
      let text = readFileSync(path, 'utf8').split(BUILD).join(OTHER);
      if (file === 'service-worker.js') text = text.replace(/const CACHE = '[^']*'/, "const CACHE = 'pocket-arena-other'");
      writeFileSync(path, text);
    } else {
      const bytes = readFileSync(path);
      bytes.write(OTHER, bytes.length - 16, 'latin1');
      writeFileSync(path, bytes);
    }
    // A server would send the changed file as it is, not yesterday's compressed copy.
    rmSync(path + '.br', {force: true});
    rmSync(path + '.gz', {force: true});
  }
}

async function workerCaches(page) {
  return page.evaluate(() => caches.keys());
}

async function cachedUrls(page, name) {
  return page.evaluate(async (n) => (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname), name);
}

async function waitForWorker(page) {
  return page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active));
}

// Asks the browser to look for a new worker and follows the one it finds to its end: refused
// ("redundant") or in charge ("activated", the old caches deleted by then).
async function updateWorker(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const found = new Promise((resolve) => registration.addEventListener('updatefound', () => resolve(registration.installing), {once: true}));
    try { await registration.update(); } catch (error) { /* a refused install may reject */ }
    const worker = await Promise.race([found, new Promise((resolve) => setTimeout(() => resolve(null), 30000))]);
    if (!worker) return {state: 'none found', caches: await caches.keys()};
    await Promise.race([
      new Promise((resolve) => {
        const done = () => { if (worker.state === 'redundant' || worker.state === 'activated') resolve(); };
        worker.addEventListener('statechange', done);
        done();
      }),
      new Promise((resolve) => setTimeout(resolve, 120000)),
    ]);
    return {state: worker.state, caches: await caches.keys()};
  });
}

async function shot(page, name) {
  await page.screenshot({path: join(OUT, name + '.png')});
}

// --- 0: nothing of the build machine in the built files --------------------------------------

function noMachinePath() {
  // The checkout's folder and the home folder: where a build machine's paths would start.
  const paths = [resolve(ROOT), process.env.HOME].filter((p) => p && p.length > 1);
  const found = [];
  const walk = (folder) => {
    for (const entry of readdirSync(folder, {withFileTypes: true})) {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (!/\.(br|gz)$/.test(entry.name)) {
        const bytes = readFileSync(path);
        for (const p of paths) if (bytes.includes(p)) found.push(path.slice(SITE.length + 1) + ' holds ' + p);
      }
    }
  };
  walk(SITE);
  check(found.length === 0, 'no built file holds a path of the build machine (' + found.join('; ') + ')');
}

// --- 1 and 2: a first visit, then offline ------------------------------------------------------

async function firstVisitAndOffline() {
  const served = await servedCopy('first-visit');
  const browser = await browserWith('first-visit');
  const page = await phonePage(browser, pageErrors);
  await page.goto(served.url);
  const menu = await waitForState(page, inMenu, 60);
  check(menu.ok, 'a first visit reaches the main menu');
  const music = await waitForState(page, (s) => s.music && s.music.track === 'audio/music/menu.ogg' && !s.music.waiting, 30);
  check(music.ok, 'the menu music arrives after the first frame and plays (' + JSON.stringify(music.state.music) + ')');
  await shot(page, '01-first-visit-menu');
  check(await waitForWorker(page), 'the service worker is active');

  const names = await workerCaches(page);
  check(names.length === 1, 'one cache, of this build (' + names.join(', ') + ')');
  const worker = readFileSync(join(SITE, 'service-worker.js'), 'utf8');
  const later = [.../const LATER = \[([^\]]*)\]/.exec(worker)[1].matchAll(/"\.(\/[^"]+)"/g)].map((m) => m[1]);
  const end = Date.now() + 60000;
  let kept = [];
  while (Date.now() < end) {
    kept = await cachedUrls(page, names[0]);
    if (later.every((f) => kept.includes(f))) break;
    await sleep(250);
  }
  check(later.every((f) => kept.includes(f)), 'the worker keeps every track for offline play (' +
        later.filter((f) => kept.includes(f)).length + ' of ' + later.length + ')');

  const log = readLog(served.log);
  for (const file of ['/pocket-arena.js', '/pocket-arena.wasm', '/pocket-arena.data']) {
    const bodies = log.filter((r) => r.path === file && r.status === 200);
    check(bodies.length === 1 && bodies[0].encoding === 'br',
          file + ' is sent once, brotli-compressed (' + JSON.stringify(log.filter((r) => r.path === file)) + ')');
  }
  const before = log.filter((r) => r.path.startsWith('/assets/'));
  check(before.length > 0 && before.every((r) => r.encoding === '-'), 'the music is sent as it is (Ogg is compressed already)');

  // Offline: the next visit, straight into a level, is played from the cache, music included.
  await page.setOfflineMode(true);
  await page.goto(served.url + '?scene=level');
  const level = await waitForState(page, (s) => s.scene === 'level', 60);
  check(level.ok, 'offline, the game starts a level from the worker\'s cache');
  const track = await waitForState(page, (s) => s.music && /^audio\/music\/(?!menu)/.test(s.music.track) && !s.music.waiting, 30);
  check(track.ok, 'offline, the level\'s music plays from the cache (' + JSON.stringify(track.state.music) + ')');
  await shot(page, '02-offline-level');
  await browser.close();
}

// --- 3: the worker's one-build rule ------------------------------------------------------------

async function oneBuildInTheWorker() {
  const served = await servedCopy('one-build');
  const pristine = join(work, 'one-build-pristine');
  cpSync(served.site, pristine, {recursive: true});
  const browser = await browserWith('one-build');
  const page = await phonePage(browser, pageErrors);
  await page.goto(served.url);
  check((await waitForState(page, inMenu, 60)).ok, 'the build to keep reaches the main menu');
  await waitForWorker(page);
  const good = await workerCaches(page);

  // A new worker (the other build's id and cache) over files of which some are the old build's.
  const cases = [
    {name: 'the new worker over the old script, program and data', files: []},
    {name: 'new script and program, old data', files: ['pocket-arena.js', 'pocket-arena.wasm']},
    {name: 'new script and data, old program', files: ['pocket-arena.js', 'pocket-arena.data']},
    {name: 'new program and data, old script', files: ['pocket-arena.wasm', 'pocket-arena.data']},
    {name: 'a whole new build', files: ['pocket-arena.js', 'pocket-arena.wasm', 'pocket-arena.data'], whole: true},
  ];
  for (const c of cases) {
    rmSync(served.site, {recursive: true});
    cpSync(pristine, served.site, {recursive: true});
    restamp(served.site, ['service-worker.js', ...c.files]);
    const outcome = await updateWorker(page);
    const seen = ' (new worker ' + outcome.state + '; caches ' + outcome.caches.join(', ') + ')';
    if (c.whole) {
      check(outcome.state === 'activated' && JSON.stringify(outcome.caches) === '["pocket-arena-other"]',
            c.name + ' replaces the cache' + seen);
    } else {
      check(outcome.state === 'redundant' && JSON.stringify(outcome.caches) === JSON.stringify(good),
            c.name + ': refused, the good cache stays' + seen);
    }
  }

  // The cache that stayed still starts the game with no network.
  rmSync(served.site, {recursive: true});
  cpSync(pristine, served.site, {recursive: true});
  const second = await browserWith('one-build-offline');
  const fresh = await phonePage(second, pageErrors);
  await fresh.goto(served.url);
  await waitForState(fresh, inMenu, 60);
  await waitForWorker(fresh);
  restamp(served.site, ['service-worker.js', 'pocket-arena.js']);
  await updateWorker(fresh);
  await fresh.setOfflineMode(true);
  await fresh.reload();
  check((await waitForState(fresh, inMenu, 60)).ok, 'after a refused mix, the kept build starts offline');
  await shot(fresh, '03-kept-build-offline');
  await second.close();
  await browser.close();
}

// --- 4: a page handed a mix --------------------------------------------------------------------

async function mixedPage() {
  const cases = [
    {name: 'a new script with the old program', files: ['pocket-arena.js', 'pocket-arena.data']},
    {name: 'a new script with the old data', files: ['pocket-arena.js', 'pocket-arena.wasm']},
  ];
  for (const [i, c] of cases.entries()) {
    const served = await servedCopy('mixed-page-' + i);
    restamp(served.site, c.files);
    const browser = await browserWith('mixed-page-' + i);
    const page = await phonePage(browser, []);
    let loads = 0;
    page.on('framenavigated', (frame) => { if (frame === page.mainFrame()) ++loads; });
    await page.goto(served.url);
    let card = '';
    const end = Date.now() + 60000;
    while (Date.now() < end && !card) {
      card = await page.evaluate(() => {
        const problem = document.getElementById('problem');
        return problem && !problem.hidden ? problem.textContent : '';
      }).catch(() => '');
      await sleep(200);
    }
    const seen = await page.evaluate(() => ({
      started: !!(window.Module && Module.calledRun), mixed: window.Module && Module.paMixedBuild,
    })).catch(() => ({}));
    check(card && seen.mixed && !seen.started && loads === 4,
          c.name + ': loaded again 3 times, then a card for the player and no game (' + loads + ' loads; "' + card.trim() + '")');
    await shot(page, '04-mixed-page-' + i);
    await browser.close();
  }
}

// --- 5: a build swapped in while browsers load ------------------------------------------------

async function swapUnderLoad() {
  const served = await servedCopy('swapped');
  const a = join(work, 'swap-a');
  const b = join(work, 'swap-b');
  cpSync(SITE, a, {recursive: true});
  cpSync(SITE, b, {recursive: true});
  restamp(b, ['pocket-arena.js', 'pocket-arena.wasm', 'pocket-arena.data']);
  let swapping = true;
  let swaps = 0;
  const swapper = (async () => {
    while (swapping) {
      const next = join(work, 'swap-next');
      rmSync(next, {recursive: true, force: true});
      cpSync(swaps % 2 ? a : b, next, {recursive: true});
      execFileSync('python3', [join(ROOT, 'scripts', 'swap-folder.py'), next, served.site]);
      ++swaps;
      await sleep(400);
    }
  })();
  const browser = await browserWith('swapped');
  const visits = 12;
  let whole = 0;
  let reloaded = 0;
  for (let i = 0; i < visits; ++i) {
    const page = await phonePage(browser, pageErrors);
    await page.setBypassServiceWorker(true);  // every file from the server, as on a first visit
    await page.setCacheEnabled(false);
    let loads = 0;
    page.on('framenavigated', (frame) => { if (frame === page.mainFrame()) ++loads; });
    await page.goto(served.url);
    const menu = await waitForState(page, inMenu, 60);
    const id = await page.evaluate(() => window.Module && Module.paBuildId).catch(() => null);
    if (menu.ok && (id === BUILD || id === OTHER)) ++whole;
    if (loads > 1) ++reloaded;
    await page.close();
  }
  swapping = false;
  await swapper;
  check(whole === visits, 'every visit while the build was swapped ' + swaps + ' times ran one whole build (' +
        whole + ' of ' + visits + '; ' + reloaded + ' met a mix and loaded again)');
  await browser.close();
}

// --- 6: HTTPS with the machine's own certificate ---------------------------------------------

async function overHttps() {
  const certs = execFileSync(join(ROOT, 'scripts', 'web-certificate'), {encoding: 'utf8'}).trim();
  // The phone that trusts the certificate: chromium told to trust the server's key.
  const spki = execFileSync('sh', ['-c', 'openssl x509 -in "$1" -pubkey -noout | openssl pkey -pubin -outform der | ' +
                                   'openssl dgst -sha256 -binary | base64', 'spki', join(certs, 'server.crt')],
                            {encoding: 'utf8'}).trim();
  const server = await serve(SITE, ['--cert', join(certs, 'server.crt'), '--key', join(certs, 'server.key'),
                                    '--ca', join(certs, 'ca.crt')]);
  cleanups.push(server.stop);
  check(server.url.startsWith('https://'), 'the server speaks HTTPS (' + server.url + ')');
  const browser = await launch(join(work, 'profile-https'), ['--ignore-certificate-errors-spki-list=' + spki]);
  cleanups.push(() => browser.close().catch(() => {}));
  const page = await phonePage(browser, pageErrors);
  await page.goto(server.url);
  check((await waitForState(page, inMenu, 60)).ok, 'over HTTPS the game reaches the main menu');
  const secure = await page.evaluate(async () => ({
    secure: window.isSecureContext,
    worker: await navigator.serviceWorker.ready.then((r) => !!r.active),
    storage: !!(navigator.storage && navigator.storage.persist),
    ca: await fetch('pocket-arena-ca.crt').then((r) => r.text()),
  }));
  check(secure.secure && secure.worker && secure.storage, 'a secure origin: the service worker installs, storage can be kept');
  check(secure.ca.startsWith('-----BEGIN CERTIFICATE-----') && secure.ca === readFileSync(join(certs, 'ca.crt'), 'utf8'),
        'the server offers the certificate for the phone to trust');
  await page.setOfflineMode(true);
  await page.reload();
  check((await waitForState(page, inMenu, 60)).ok, 'over HTTPS, the next visit starts offline');
  await browser.close();
}

try {
  noMachinePath();
  await overHttps();
  await firstVisitAndOffline();
  await oneBuildInTheWorker();
  await mixedPage();
  await swapUnderLoad();
} catch (error) {
  check(false, 'the test ran to its end: ' + (error.stack || error));
} finally {
  for (const cleanup of cleanups.reverse()) await cleanup();
  rmSync(work, {recursive: true, force: true});
}
check(pageErrors.length === 0, 'no page error (' + pageErrors.join('; ') + ')');
if (failures.length) {
  console.error(failures.length + ' check(s) failed');
  process.exit(1);
}
console.log('delivery test: all checks passed');
