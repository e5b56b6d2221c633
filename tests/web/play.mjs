// Plays the web build in headless Chromium as a phone does (touch emulation, portrait) and
// prints what it saw as one JSON object; tests/web/web_test.cpp judges it.
//   node play.mjs <build-web> <screenshot.png>
// Steps: load → tap the runner → swipes left, right, right, up → screenshot → wait for the run
// to end and the profile to be written → reload → the profile is still there; then a page
// whose IndexedDB is refused; then the tab hidden and shown again.
import fs from 'node:fs';
import path from 'node:path';
import {
  serve, launch, report, waitReady, waitFor, tap, swipe, screenToPage, pictureVariety,
} from './browser.mjs';

const [dir, shot] = process.argv.slice(2);
const out = { steps: [] };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const step = (name, data) => out.steps.push({ name, ...data });

const srv = await serve(dir);
const { browser, gl, renderer } = await launch();
out.gl = { backend: gl, renderer };
try {
  const page = await browser.newPage();
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('pageerror: ' + e.message));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const t0 = Date.now();
  // Seed 22 lays its first obstacle in the runner's lane latest, leaving time for the swipes below.
  await page.goto(`${srv.url}?seed=22`);
  await waitReady(page);
  // The splash screen first, then the game scene with the runner standing at the menu.
  let r = await waitFor(page, 'the game scene', (x) => x.scene === 'Jogo' && x.browser.player && x.frames > 3, 60000);
  await sleep(1500);
  r = await report(page);
  step('loaded', { ms: Date.now() - t0, scene: r.scene, state: r.run.state, store: r.browser.store,
                   screen: r.browser.screen, profile: r.profile });
  out.audioBeforeTouch = await page.evaluate(() => Module.zanAudioStates());

  // Tap the runner where he is drawn.
  const ps = r.browser.player_screen;
  const at = await screenToPage(page, ps[0], ps[1], r.browser.screen);
  await tap(page, at.x, at.y);
  r = await waitFor(page, 'the run to start', (x) => x.run.state !== 'idle', 20000);
  step('tapped', { state: r.run.state });
  out.audioAfterTouch = await page.evaluate(() => Module.zanAudioStates());
  // Control passes to the player once the camera has reached the runner.
  r = await waitFor(page, 'the runner to get going', (x) => x.run.state === 'running' && x.run.distance > 30, 60000);
  // Settled in a lane: the body at a lane centre (z = -1.5, 0, +1.5).
  const settled = (x) => Math.abs(x.browser.player[2] - (x.browser.lane - 1) * 1.5) < 0.05;

  const cx = 195, cy = 560;
  // A swipe up as a player makes it; on a loaded machine a try may land while the runner is
  // still in the air or bouncing off something: a few tries, as a player would.
  let yBefore = 0, maxY = 0, attempts = 0;
  while (attempts < 6 && maxY - yBefore < 0.3) {
    ++attempts;
    yBefore = (await report(page)).browser.player[1];
    maxY = yBefore;
    await swipe(page, cx, cy + 60, 0, -150);
    const jumpEnd = Date.now() + 1500;
    while (Date.now() < jumpEnd) {
      const x = await report(page);
      maxY = Math.max(maxY, x.browser.player[1]);
      await sleep(30);
    }
  }
  const afterJump = await report(page);
  step('swipe up', { yBefore, maxY, attempts, state: afterJump.run.state, distance: afterJump.run.distance });
  out.jumpHeight = maxY - yBefore;

  // The same at about ten frames a second (the page's main thread slowed down): a long flick
  // up, down, moves and lift sent at once, reaches the game between two frames, lifting in the
  // top fifth of the screen (the buttons' strip), and is one jump.
  await waitFor(page, 'the runner to land', (x) => x.browser.player[1] < 1.1, 5000).catch(() => null);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 25 });
  const slow0 = await report(page);
  const voiceJumps = (x) => x.run.voice.filter((v) => v.kind === 'PULAR').length;
  const touch = (type, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: y === null ? [] : [{ x: cx, y }] });
  await Promise.all([touch('touchStart', cy + 60), touch('touchMove', 380), touch('touchMove', 110),
                     touch('touchEnd', null)]);
  let slowMaxY = slow0.browser.player[1];
  const slowEnd = Date.now() + 2500;
  let slow1 = slow0;
  while (Date.now() < slowEnd) {
    slow1 = await report(page);
    slowMaxY = Math.max(slowMaxY, slow1.browser.player[1]);
    await sleep(30);
  }
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  out.slowSwipe = {
    fps: (slow1.frames - slow0.frames) / Math.max(1e-6, slow1.wall_time - slow0.wall_time),
    jumpHeight: slowMaxY - slow0.browser.player[1], jumps: voiceJumps(slow1) - voiceJumps(slow0),
    state: slow1.run.state,
  };

  // Swipes in the lower part of the screen, each checked before the next.
  await waitFor(page, 'the runner to land', (x) => x.browser.player[1] < 1.1, 5000).catch(() => null);
  const lanes = [(await report(page)).browser.lane];
  for (const [name, dx] of [['left', -140], ['right', 140], ['right', 140], ['left', -140]]) {
    const b = await report(page);
    const before = b.browser.lane;
    await swipe(page, cx - dx / 2, cy, dx, 0);
    r = await waitFor(page, `the lane to change after a swipe ${name}`, (x) => x.browser.lane !== before ||
                      x.run.state !== 'running', 5000).catch(() => report(page));
    lanes.push(r.browser.lane);
    (out.laneSwipes ||= []).push({ name, before, after: r.browser.lane, stateBefore: b.run.state, state: r.run.state });
    step('swipe ' + name, { laneBefore: before, laneAfter: r.browser.lane, state: r.run.state });
    await waitFor(page, 'the runner to settle in his lane', settled, 5000).catch(() => null);
    await sleep(300);
  }
  out.lanes = lanes;

  const d1 = (await report(page)).run.distance;
  await sleep(1500);
  r = await report(page);
  out.runGoesOn = { distanceBefore: d1, distanceAfter: r.run.distance, state: r.run.state };

  const png = await page.screenshot({ type: 'png' });
  fs.writeFileSync(shot, png);
  out.screenshot = { path: shot, ...(await pictureVariety(page, png)) };

  // Without input the runner soon hits something; the run ends and the profile is saved.
  r = await waitFor(page, 'the run to end', (x) => x.run.state === 'ended', 120000, 250);
  r = await waitFor(page, 'the profile to reach IndexedDB', (x) => x.browser.flushes_in_flight === 0 &&
                    x.profile && x.profile.pi, 20000, 250);
  await sleep(500);  // the copy to IndexedDB is asynchronous: let the last one settle
  r = await waitFor(page, 'no copy in flight', (x) => x.browser.flushes_in_flight === 0, 20000, 100);
  const saved = r.profile;
  step('ended', { distance: r.run.distance, profile: saved });
  out.savedProfile = saved;

  await page.reload();
  await waitReady(page);
  r = await waitFor(page, 'the reloaded page', (x) => x.scene === 'Jogo' && x.frames > 3, 60000);
  out.reloadedProfile = r.profile;
  out.reloadStore = r.browser.store;

  // The tab hidden and shown again: the game hears an application pause and its end.
  const setHidden = (h) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, h);
  await setHidden(true);
  out.pausedWhenHidden = (await report(page)).browser.paused;
  out.audioWhenHidden = await page.evaluate(() => new Promise((res) => setTimeout(() => res(Module.zanAudioStates()), 300)));
  await setHidden(false);
  out.pausedWhenShown = (await report(page)).browser.paused;
  out.consoleErrors = consoleLines.filter((l) => /pageerror|Aborted|exception/i.test(l));
  await page.close();

  // A browser that refuses IndexedDB: the game still runs, keeps the profile in memory and says so.
  const ctx = await browser.createBrowserContext();
  const p2 = await ctx.newPage();
  await p2.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await p2.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
  });
  await p2.goto(`${srv.url}?seed=22`);
  await waitReady(p2);
  const f1 = (await waitFor(p2, 'frames without storage', (x) => x.frames > 3)).frames;
  await sleep(1000);
  const r2 = await report(p2);
  out.refused = {
    store: r2.browser.store,
    framesAdvanced: r2.frames - f1,
    note: await p2.evaluate(() => {
      const n = document.getElementById('note');
      return { shown: n.classList.contains('shown') && getComputedStyle(n).display !== 'none', text: n.textContent };
    }),
    errors: r2.recent_errors,
  };
  await ctx.close();
} catch (e) {
  out.error = String(e && e.stack ? e.stack : e);
} finally {
  await browser.close();
  srv.close();
}
console.log(JSON.stringify(out));
