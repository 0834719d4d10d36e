// Debian's chromium, headless, as a phone: 844 x 390 CSS pixels at three device pixels each,
// mobile, touch, software WebGL. Touches go through the DevTools protocol and reach SDL as
// finger events.

import puppeteer from 'puppeteer-core';

const CHROMIUM = process.env.PA_CHROMIUM || '/usr/bin/chromium';
export const PHONE = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// Sound waits for a tap, as on a phone, unless `autoplay`.
export function launchChromium(profile, {autoplay = false} = {}) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=' + (autoplay ? 'no-user-gesture-required' : 'user-gesture-required')];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: CHROMIUM, headless: true, userDataDir: profile, args});
}

// A new phone page of `browser`, as a driver (game-page.mjs). Console errors and uncaught page
// errors of the page go to `report` as failures unless `quiet` says they are expected.
export async function chromiumPhonePage(browser, report, {viewport = PHONE} = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const driver = {
    name: 'chromium',
    touch: true,
    page,
    console: [],
    expectErrors: false,
  };
  page.on('console', (message) => {
    driver.console.push({type: message.type(), text: message.text()});
    if (message.type() === 'error' && !driver.expectErrors) report.fail('console error: ' + message.text());
  });
  page.on('pageerror', (error) => report.fail('page error: ' + error.message));
  const cdp = await page.createCDPSession();
  driver.cdp = cdp;

  // touchStart and touchMove carry every finger that is down; touchEnd lifts the fingers it
  // lists (and only those).
  const fingers = new Map();
  const points = (list) => list.map(([id, [x, y]]) => ({x, y, id}));
  const send = (type, list) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points(list)});
  Object.assign(driver, {
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (expression) => page.evaluate(expression),
    screenshot: (file) => page.screenshot({path: file}),
    async down(x, y, id) {
      fingers.set(id, [x, y]);
      await send('touchStart', [...fingers]);
    },
    async move(x, y, id) {
      fingers.set(id, [x, y]);
      await send('touchMove', [...fingers]);
    },
    async up(id) {
      const at = fingers.get(id);
      if (!at) return;
      fingers.delete(id);
      await send('touchEnd', [[id, at]]);
    },
  });
  return driver;
}
