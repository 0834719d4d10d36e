// Measures what a level's frame costs in the browser build, at device scales 1, 2 and 3 (the
// page caps the canvas at 2 device pixels per CSS pixel), in a 1280x720 page, the size of the
// desktop's window. Prints one JSON line per scale: {"scale": s, "msPerFrame": m, "frames": n,
// "updateMs": u, "drawMs": d, "presentMs": p}, the last three the game's own time per frame
// from Module.paState() (the world's frame without its draw submission, the submission, and
// handing the picture over).
// scripts/perf-web runs it beside the native game for the ratios in docs/performance.md.
//
//   node frame-cost.mjs URL [SECONDS]
//
// URL is the served build (scripts/serve-web); the level is played by the autopilot, so every
// run sees the same fight.

import puppeteer from 'puppeteer-core';

const [url, secondsArg] = process.argv.slice(2);
if (!url) {
  console.error('usage: node frame-cost.mjs URL [SECONDS]');
  process.exit(2);
}
const SECONDS = Number(secondsArg || 10);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: process.env.PA_CHROMIUM || '/usr/bin/chromium', headless: true, args,
});
try {
  for (const scale of [1, 2, 3]) {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720, deviceScaleFactor: scale});
    await page.goto(url + '?autoplay&scene=level');
    const state = async () => page.evaluate(() =>
      window.Module && Module.calledRun ? JSON.parse(Module.paState()) : {frame: 0});
    // Past the scene's load and title card.
    while ((await state()).frame < 60) await sleep(200);
    const first = await state();
    const start = Date.now();
    await sleep(SECONDS * 1000);
    const last = await state();
    const frames = last.frame - first.frame;
    const ms = (Date.now() - start) / Math.max(frames, 1);
    // The game's own work per frame (paState's cpu totals), apart from the browser and GPU.
    const per = (field) => {
      const timed = last.cpu && first.cpu ? last.cpu.frames - first.cpu.frames : 0;
      return timed > 0 ? Number(((last.cpu[field] - first.cpu[field]) / timed).toFixed(2)) : null;
    };
    console.log(JSON.stringify({scale, msPerFrame: Number(ms.toFixed(2)), frames,
      updateMs: per('updateMs'), drawMs: per('drawMs'), presentMs: per('presentMs')}));
    await page.close();
  }
} finally {
  await browser.close();
}
