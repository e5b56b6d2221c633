// The web build signs in to zandorinho-server, which serves the page and its API from one
// origin, plays a run and sends it; prints what it saw as one JSON object for
// server/tests/GameClientTest.cpp to judge.
//   node online.mjs <server address> <screenshot.png>
import { launch, report, waitReady, waitFor, tap, screenToPage } from './browser.mjs';

const [url, shot] = process.argv.slice(2);
const out = { steps: [] };
const { browser } = await launch();
try {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(`${url}/?seed=9&sign-in=Wanda`);
  await waitReady(page);
  let r = await waitFor(page, 'the sign-in', (x) => x.online && x.online.signed_in && x.scene === 'Jogo' &&
                        x.browser.player, 90000);
  out.steps.push({ name: 'signed in', online: r.online });
  // Tap the runner; without more input the run soon ends and is queued, then sent.
  const ps = r.browser.player_screen;
  const at = await screenToPage(page, ps[0], ps[1], r.browser.screen);
  await tap(page, at.x, at.y);
  r = await waitFor(page, 'the run to end', (x) => x.run.state === 'ended', 180000, 250);
  out.steps.push({ name: 'ended', score: r.run.score, distance: r.run.distance, queued: r.online.queued });
  r = await waitFor(page, 'the board to show the run', (x) => x.online.queued === 0 &&
                    x.online.top.some((e) => e.name === 'Wanda'), 120000, 250);
  out.steps.push({ name: 'ranked', online: r.online });
  if (shot) await page.screenshot({ path: shot });
} catch (e) {
  out.error = String(e && e.message || e);
} finally {
  await browser.close();
}
console.log(JSON.stringify(out));
