// Screenshots of the web build at a phone's and a tablet's size: the menu, a run, the score
// screen, and a run with the runner in the outer lane. For people to look at, not a test.
//   node tests/web/screenshots.mjs <build-web> <out folder>
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, report, waitReady, waitFor, swipe } from './browser.mjs';

const [dir, outDir] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const devices = [
  { name: 'phone', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: 'tablet', width: 820, height: 1180, deviceScaleFactor: 2 },
];

const srv = await serve(dir);
const { browser, gl, renderer } = await launch();
console.log(`WebGL on ${gl} (${renderer})`);
try {
  for (const d of devices) {
    const page = await browser.newPage();
    await page.setViewport({ width: d.width, height: d.height, deviceScaleFactor: d.deviceScaleFactor,
                             isMobile: true, hasTouch: true });
    await page.goto(`${srv.url}?seed=5`);
    await waitReady(page);
    await waitFor(page, 'the menu', (x) => x.scene === 'Jogo' && x.frames > 10, 90000);
    await sleep(4000);
    await page.screenshot({ path: path.join(outDir, `${d.name}-menu.png`) });
    // A run started as after "play again"; the bot plays it for a while.
    await page.goto(`${srv.url}?seed=5&start-run&autoplay`);
    await waitReady(page);
    await waitFor(page, 'the run', (x) => x.run.state === 'running' && x.run.distance > 60, 120000, 250);
    await page.screenshot({ path: path.join(outDir, `${d.name}-run.png`) });
    // Without the bot: a swipe left puts the runner in the outer lane, where a narrow view
    // would cut him in half; he soon falls, the revive offer runs out; the score screen.
    await page.goto(`${srv.url}?seed=5&start-run`);
    await waitReady(page);
    let r = await waitFor(page, 'control of the run', (x) => x.run.state === 'running' && x.run.distance > 30, 120000, 100);
    for (let i = 0; i < 3 && r && r.browser.lane !== 2 && r.run.state === 'running'; ++i) {
      await swipe(page, d.width * 0.65, d.height * 0.7, -d.width * 0.35, 0);
      r = await waitFor(page, 'the outer lane', (x) => (x.browser.lane === 2 && x.browser.player[2] > 1.45) ||
                        x.run.state !== 'running', 3000, 50).catch(() => report(page));
    }
    console.log(d.name, 'side lane:', r && r.browser.lane);
    await page.screenshot({ path: path.join(outDir, `${d.name}-run-side-lane.png`) });
    await waitFor(page, 'the end of the run', (x) => x.run.state === 'ended', 180000, 250);
    await sleep(6000);
    await page.screenshot({ path: path.join(outDir, `${d.name}-score.png`) });
    r = await report(page);
    console.log(d.name, JSON.stringify({ screen: r.browser.screen, run: r.run }));
    await page.close();
  }
} finally {
  await browser.close();
  srv.close();
}
