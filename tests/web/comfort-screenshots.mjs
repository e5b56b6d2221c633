// Screenshots of the accessibility settings in the web build on a phone (390x844 at device
// scale 3): the accessibility page with subtitles, reduced motion and larger text switched on,
// then a run with a subtitle showing. For people to look at, not a test.
//   node tests/web/comfort-screenshots.mjs <build-web> <out folder>
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, waitReady, waitFor, screenToPage, tap, swipe } from './browser.mjs';

const [dir, outDir] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page point of a control drawn in the last repaint, by its text or name.
async function pointOf(page, name, screen) {
  const t = await page.evaluate((n) => Module.ccall('zan_control_point', 'string', ['string'], [n]), name);
  if (!t) throw new Error(`${name} is not on screen`);
  const [x, y] = t.split(' ').map(Number);
  return screenToPage(page, x, y, screen);
}
async function tapControl(page, name, screen) {
  const p = await pointOf(page, name, screen);
  await tap(page, p.x, p.y);
  await sleep(700);
}

const srv = await serve(dir);
const { browser } = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(`${srv.url}?seed=5`);
  await waitReady(page);
  const r = await waitFor(page, 'the menu', (x) => x.scene === 'Jogo' && x.frames > 10, 90000);
  const screen = r.browser.screen;
  await sleep(3000);
  await tapControl(page, 'btAba', screen);
  await sleep(800);
  await tapControl(page, 'btOptions', screen);
  await tapControl(page, 'btAcessibilidade', screen);
  // A slider is switched by dragging its knob to the right.
  for (const s of ['slLegendas', 'slMovimentoReduzido', 'slTextoGrande']) {
    const p = await pointOf(page, s, screen);
    await swipe(page, p.x - 15, p.y, 40, 0);
    await sleep(500);
  }
  await sleep(800);
  await page.screenshot({ path: path.join(outDir, 'phone-accessibility.png') });
  await tapControl(page, 'btVoltar', screen);
  await tapControl(page, 'btVoltar', screen);  // closing the options saves
  await sleep(1500);
  // A run as after "play again", the profile kept in the page's storage: the first line plays.
  await page.goto(`${srv.url}?seed=5&start-run`);
  await waitReady(page);
  await waitFor(page, 'the start line', (x) => (x.run.voice || []).length > 0, 120000, 50);
  await sleep(400);
  await page.screenshot({ path: path.join(outDir, 'phone-subtitle.png') });
  console.log(`screenshots in ${outDir}`);
} finally {
  await browser.close();
  srv.close();
}
