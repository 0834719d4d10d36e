// Debian's WebKitGTK: WebKitWebDriver drives its MiniBrowser through W3C WebDriver over HTTP
// (a small client of our own below). It needs an X display (xvfb-run); WebGL 2 then works.
// The window is sized so that the page gets 844 x 390 CSS pixels. WebKitGTK's driver offers no
// touch, so fingers are the mouse (the game takes a mouse press as a tap). Full screen is
// turned off: the test's screen keeps the phone's size.

import {spawn} from 'node:child_process';
import {writeFileSync} from 'node:fs';
import {createServer} from 'node:net';

const DRIVER = process.env.PA_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.PA_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const SCREEN = {width: 844, height: 390};

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A port nobody listens on now, for the driver to take.
function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function call(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body ? {'content-type': 'application/json'} : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  const answer = await response.json();
  if (!response.ok) {
    const v = answer.value || {};
    throw new Error(`WebDriver ${method} ${path}: ${v.error || response.status}: ${v.message || ''}`);
  }
  return answer.value;
}

// Starts the driver and a MiniBrowser session; returns {driver: a page driver, close()}.
export async function launchWebKit() {
  const port = await freePort();
  const server = spawn(DRIVER, [`--port=${port}`], {stdio: ['ignore', 'ignore', 'inherit']});
  const root = `http://127.0.0.1:${port}`;
  for (let i = 0; ; ++i) {
    try {
      await call(root, 'GET', '/status');
      break;
    } catch (error) {
      if (i > 100) {
        server.kill();
        throw new Error('WebKitWebDriver did not answer: ' + error.message);
      }
      await sleep(100);
    }
  }
  let session;
  try {
    session = await call(root, 'POST', '/session', {capabilities: {alwaysMatch: {
      browserName: 'MiniBrowser',
      // The page asks for full screen on the first tap (which WebKitGTK grants): the window
      // would lose its bars and the screen its size. The test's screen stays the phone's.
      'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation', '--enable-fullscreen=false']},
    }}});
  } catch (error) {
    server.kill();
    throw error;
  }
  const base = `${root}/session/${session.sessionId}`;
  const send = (method, path, body) => call(base, method, path, body);

  // The window's frame and bars take their share: grow it until the page has the screen.
  // A new size reaches the page a moment after the driver answers: wait for it before
  // measuring again, or the window grows twice.
  const innerSize = () => send('POST', '/execute/sync', {script: 'return [innerWidth, innerHeight]', args: []});
  async function fitWindow() {
    for (let i = 0; i < 3; ++i) {
      const inner = await innerSize();
      if (inner[0] === SCREEN.width && inner[1] === SCREEN.height) return;
      const rect = await send('GET', '/window/rect');
      await send('POST', '/window/rect', {width: rect.width + SCREEN.width - inner[0],
                                          height: rect.height + SCREEN.height - inner[1]});
      for (let wait = 0; wait < 30; ++wait) {
        const now = await innerSize();
        if (now[0] !== inner[0] || now[1] !== inner[1]) break;
        await sleep(100);
      }
    }
  }

  // Classic WebDriver has no console of the page: each page loaded gets a hook that keeps its
  // errors (those before the hook, while the game loads, go unseen), read before the next load.
  const errors = [];
  const HOOK = `if (!window.paErrors) {
    window.paErrors = [];
    var error = console.error;
    console.error = function () { paErrors.push([].join.call(arguments, ' ')); error.apply(console, arguments); };
    addEventListener('error', function (e) { paErrors.push('page error: ' + e.message); });
  }`;
  const hook = () => send('POST', '/execute/sync', {script: HOOK, args: []});
  async function collect() {
    try {
      errors.push(...(await send('POST', '/execute/sync', {script: 'return window.paErrors || [];', args: []})));
    } catch (error) {
      // Nothing loaded yet.
    }
  }

  const pointer = (id, actions) => ({actions: [{
    type: 'pointer', id: 'finger' + id, parameters: {pointerType: 'mouse'}, actions,
  }]});
  const driver = {
    name: 'webkit',
    touch: false,
    async goto(url) {
      await collect();
      await send('POST', '/url', {url});
      await hook();
      await fitWindow();
    },
    async reload() {
      await collect();
      await send('POST', '/refresh', {});
      await hook();
    },
    async pageErrors() {
      await collect();
      return errors.splice(0);
    },
    evaluate: (expression) => send('POST', '/execute/sync', {script: 'return (' + expression + ');', args: []}),
    async screenshot(file) {
      writeFileSync(file, Buffer.from(await send('GET', '/screenshot'), 'base64'));
    },
    // The driver keeps a pointer's state between calls: a button pressed in one stays down.
    down: (x, y, id) => send('POST', '/actions', pointer(id, [
      {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0},
      {type: 'pointerDown', button: 0}])),
    move: (x, y, id) => send('POST', '/actions', pointer(id, [
      {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0}])),
    up: (id) => send('POST', '/actions', pointer(id, [{type: 'pointerUp', button: 0}])),
  };
  return {
    driver,
    async close() {
      try {
        await call(base, 'DELETE', '');
      } finally {
        server.kill();
      }
    },
  };
}
