// Screenshots of the web build while the page changes size under the running game, as a
// phone's first tap (full screen) and a turn do: the menu at 390x664, the same page grown to
// 390x844, then turned to landscape. Prints the layout's scale and offset after each change.
// For people to look at, not a test.
//   node tests/web/resize-screenshots.mjs <build-web> <out folder>
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, report, waitReady, waitFor } from './browser.mjs';

const [dir, outDir] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const sizes = [
  { name: 'phone-390x664', width: 390, height: 664 },
  { name: 'phone-390x844', width: 390, height: 844 },
  { name: 'phone-landscape-844x390', width: 844, height: 390 },
];

const srv = await serve(dir);
const { browser, gl, renderer } = await launch();
console.log(`WebGL on ${gl} (${renderer})`);
try {
  const page = await browser.newPage();
  const first = sizes[0];
  await page.setViewport({ width: first.width, height: first.height, deviceScaleFactor: 2, isMobile: true,
                           hasTouch: true });
  await page.goto(`${srv.url}?seed=5`);
  await waitReady(page);
  await waitFor(page, 'the menu', (x) => x.scene === 'Jogo' && x.frames > 10, 90000);
  for (const s of sizes) {
    // The same page, resized: nothing is reloaded.
    await page.setViewport({ width: s.width, height: s.height, deviceScaleFactor: 2, isMobile: true,
                             hasTouch: true });
    await sleep(2500);
    const r = await report(page);
    console.log(s.name, JSON.stringify({ screen: r.browser.screen, scale: r.gui.scale, offset: r.gui.offset }));
    await page.screenshot({ path: path.join(outDir, `${s.name}.png`) });
  }
} finally {
  await browser.close();
  srv.close();
}
