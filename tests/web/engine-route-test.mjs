// The player's route (player-route.mjs) in one browser engine: chromium (headless, as a phone),
// firefox (firefox-esr over WebDriver BiDi) or webkit (WebKitGTK's MiniBrowser over W3C
// WebDriver). Firefox and WebKit need an X display: scripts/test runs them under xvfb-run.
//
//   node engine-route-test.mjs ENGINE SITE_DIR OUT_DIR
//
// Fails on any failed check and on console errors of the page. Screenshots go to
// OUT_DIR/ENGINE-NN-*.png, and how long each part of the route took to OUT_DIR/ENGINE.json.

import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {GamePage, Report, startServer} from './game-page.mjs';
import {PHONE, chromiumPhonePage, launchChromium} from './engines/chromium.mjs';
import {firefoxPage, launchFirefox} from './engines/firefox.mjs';
import {launchWebKit} from './engines/webkit.mjs';
import {playerRoute} from './player-route.mjs';

const [engine, siteArg, outArg] = process.argv.slice(2);
const ENGINES = {
  // The phone test plays at the phone's density; the route, like the others, at one device
  // pixel per CSS pixel, which costs software WebGL a third of the time.
  async chromium(profile, report) {
    const browser = await launchChromium(profile);
    const driver = await chromiumPhonePage(browser, report, {viewport: {...PHONE, deviceScaleFactor: 1}});
    return {driver, close: () => browser.close()};
  },
  async firefox(profile, report) {
    const browser = await launchFirefox(profile);
    return {driver: await firefoxPage(browser, report), close: () => browser.close()};
  },
  // Its own fresh profile each session.
  webkit: () => launchWebKit(),
};
if (!(engine in ENGINES) || !siteArg || !outArg) {
  console.error('usage: node engine-route-test.mjs chromium|firefox|webkit SITE_DIR OUT_DIR');
  process.exit(2);
}
const OUT = resolve(outArg);
mkdirSync(OUT, {recursive: true});

const report = new Report(engine + ' route');
const profile = mkdtempSync(join(tmpdir(), `pa-web-${engine}-`));
const started = Date.now();
const {server, url} = await startServer(resolve(siteArg));
let took = {};
try {
  const browser = await ENGINES[engine](profile, report);
  try {
    took = await playerRoute(new GamePage(browser.driver, report, OUT, engine + '-'), url);
    if (browser.driver.pageErrors) {
      for (const error of await browser.driver.pageErrors()) report.fail('console error: ' + error);
    }
  } finally {
    await browser.close();
  }
} catch (error) {
  report.fail(String(error && error.stack || error));
} finally {
  server.kill();
  rmSync(profile, {recursive: true, force: true});
  took.totalSeconds = (Date.now() - started) / 1000;
  writeFileSync(join(OUT, engine + '.json'), JSON.stringify(took, null, 2) + '\n');
}
process.exit(report.finish(OUT));
