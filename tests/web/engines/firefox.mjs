// Debian's firefox-esr over WebDriver BiDi (puppeteer-core). Headless Firefox has no WebGL 2
// here, so it runs in a window: the caller provides an X display (xvfb-run), and Mesa draws in
// software. The page is 844 x 390 CSS pixels at one device pixel each (a phone's density would
// only make software WebGL slower).

import puppeteer from 'puppeteer-core';

const FIREFOX = process.env.PA_FIREFOX || '/usr/bin/firefox-esr';
const SCREEN = {width: 844, height: 390};

export async function launchFirefox(profile) {
  process.env.LIBGL_ALWAYS_SOFTWARE = '1';
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: false,
    userDataDir: profile,
    defaultViewport: SCREEN,
    extraPrefsFirefox: {
      'webgl.force-enabled': true,
      'webgl.disable-fail-if-major-performance-caveat': true,
      // Touch events on a desktop build: the page then gets what a phone's browser sends.
      'dom.w3c_touch_events.enabled': 1,
      'media.autoplay.default': 0,
      // The page asks for full screen on the first tap, which Firefox grants: the screen would
      // grow to the display's size. The test's screen stays the phone's.
      'full-screen-api.enabled': false,
    },
  });
  return browser;
}

// The browser's first page as a driver (game-page.mjs); console errors and page errors go to
// `report` as failures.
export async function firefoxPage(browser, report) {
  const [first] = await browser.pages();
  const page = first || await browser.newPage();
  await page.setViewport(SCREEN);
  page.on('console', (message) => {
    if (message.type() === 'error') report.fail('console error: ' + message.text());
  });
  page.on('pageerror', (error) => report.fail('page error: ' + error.message));
  const fingers = new Map();
  return {
    name: 'firefox',
    touch: true,
    page,
    // A reload gives the page the window's size again.
    async goto(url) {
      await page.goto(url);
      await page.setViewport(SCREEN);
    },
    async reload() {
      await page.reload();
      await page.setViewport(SCREEN);
    },
    evaluate: (expression) => page.evaluate(expression),
    screenshot: (file) => page.screenshot({path: file}),
    async down(x, y, id) {
      fingers.set(id, await page.touchscreen.touchStart(x, y));
    },
    async move(x, y, id) {
      await fingers.get(id)?.move(x, y);
    },
    async up(id) {
      const finger = fingers.get(id);
      fingers.delete(id);
      await finger?.end();
    },
  };
}
