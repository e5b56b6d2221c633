// The web build as a phone app, in headless Chromium; prints what it saw as one JSON object
// (tests/web/web_test.cpp judges it).   node pwa.mjs <build-web> <notch-screenshot.png>
// Steps: Chromium's installability check and the service worker's cache; the safe area of a
// phone with a notch reaching the layout (the pause button moves); the screen kept awake
// during the run; the pause panel's vibration switch; the page reloaded with the network gone starts and plays; and, on a small
// page, the scene's resolution scale under frames made slow and after.
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, report, waitReady, waitFor } from './browser.mjs';

const [dir, shot] = process.argv.slice(2);
const out = {};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const srv = await serve(dir);
const { browser, gl } = await launch();
out.gl = gl;
try {
  const page = await browser.newPage();
  const consoleLines = [];
  page.on('pageerror', (e) => consoleLines.push('pageerror: ' + e.message));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await page.target().createCDPSession();
  await page.goto(`${srv.url}?seed=5&autoplay&start-run`);
  await waitReady(page);

  // Installable: the worker controls the page, its one cache holds this build.
  out.controlled = await page.evaluate(() => new Promise((resolve) => {
    navigator.serviceWorker.ready.then(() => {
      if (navigator.serviceWorker.controller) resolve(true);
      navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true));
      setTimeout(() => resolve(!!navigator.serviceWorker.controller), 30000);
    });
  }));
  out.installabilityErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
  const manifest = await cdp.send('Page.getAppManifest');
  out.manifestErrors = manifest.errors;
  out.caches = await page.evaluate(async () => {
    const names = await caches.keys();
    const files = {};
    for (const n of names) files[n] = (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname);
    return { names, files };
  });
  out.buildId = fs.readFileSync(path.join(dir, 'build-id.txt'), 'utf8').trim();

  // A phone with a notch and a home bar: the pause button keeps out of them.
  let r = await waitFor(page, 'the run', (x) => x.run.state === 'running' && x.run.pause_button, 60000);
  out.keepAwakeInRun = r.browser.keep_awake;
  out.pageAwake = await page.evaluate(() => window.zanPhone.awake);
  out.pauseButtonBefore = r.run.pause_button;
  // The GUI's canvas over the scene's: the scene's holds only the scaled size, the GUI's maps
  // one to one onto the device pixels it covers, and is drawn again only when the GUI changes.
  // Read in one go with the report, so the scale cannot step in between.
  const canvases = () => page.evaluate(() => {
    const c = document.getElementById('canvas'), g = document.getElementById('gui');
    const b = g.getBoundingClientRect(), dpr = window.devicePixelRatio;
    const render = JSON.parse(Module.UTF8ToString(Module._zan_report())).render;
    return { scene: [c.width, c.height], gui: [g.width, g.height],
             guiDevicePixels: [Math.round(b.width * dpr), Math.round(b.height * dpr)],
             shown: getComputedStyle(g).display !== 'none', render };
  });
  const { render, ...seen } = await canvases();
  out.layers = { ...seen, scale: render.resolution_scale, box: render.gui_layer.box };
  out.safeAreaBefore = r.browser.safe_area;
  const insets = { top: 47, bottom: 34, left: 0, right: 0 };
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {
    insets: { ...insets, topMax: insets.top, bottomMax: insets.bottom, leftMax: 0, rightMax: 0 },
  });
  r = await waitFor(page, 'the safe area to reach the layout', (x) => x.browser.safe_area[0] > 0 && x.run.pause_button &&
    x.run.pause_button[1] !== out.pauseButtonBefore[1], 15000);
  out.safeAreaAfter = r.browser.safe_area;
  out.pauseButtonAfter = r.run.pause_button;
  out.screen = r.browser.screen;
  // The screenshot shows the notch drawn over the page, where a phone has it.
  await page.evaluate((t) => {
    const n = document.createElement('div');
    n.id = 'fake-notch';
    n.style.cssText = `position:fixed;top:0;left:50%;transform:translateX(-50%);width:160px;height:${t}px;` +
      'background:#000;border-radius:0 0 22px 22px;z-index:9';
    document.body.appendChild(n);
  }, insets.top);
  fs.writeFileSync(shot, await page.screenshot({ type: 'png' }));
  await page.evaluate(() => document.getElementById('fake-notch').remove());
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} }).catch(() => {});

  // A phone's browser buzzes: the pause panel offers the vibration switch, as the phone app's does.
  out.vibrationMotor = (await report(page)).browser.vibration_motor;
  await page.keyboard.press('Escape');
  await waitFor(page, 'the pause', (x) => x.front && x.front.screen === 'pause', 15000);
  await sleep(300);
  const controlPoint = (n) => page.evaluate((c) => Module.ccall('zan_control_point', 'string', ['string'], [c]), n);
  out.pausePanel = { resume: await controlPoint('btRetomar'), vibrate: await controlPoint('btVibrar') };
  await page.keyboard.press('Escape');
  await waitFor(page, 'the run again', (x) => x.run.state === 'running' && !(x.front && x.front.screen === 'pause'), 15000);

  // The game paused (as when the page is hidden): the pause menu stands still, and its canvas
  // is not drawn again while frames go on.
  await page.evaluate(() => Module._zan_web_visibility(1));
  // The menu's entrance plays out first: wait until half a second of frames brings no draw (at
  // most 15 s, on a loaded machine too); a layer drawn every frame never gets there and fails below.
  let still = (await canvases()).render.gui_layer;
  for (const end = Date.now() + 15000; Date.now() < end;) {
    await sleep(500);
    const now = (await canvases()).render.gui_layer;
    const quiet = now.draws === still.draws && now.frames - still.frames >= 10;
    still = now;
    if (quiet) break;
  }
  await sleep(2000);
  const stillLater = (await canvases()).render.gui_layer;
  out.layers.pausedFrames = stillLater.frames - still.frames;
  out.layers.pausedDraws = stillLater.draws - still.draws;

  // The network gone (the server answers nothing, the page is offline): a reload still starts
  // and plays, from the worker's cache, with the profile in IndexedDB.
  srv.setOffline(true);
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.reload();
  await waitReady(page);
  r = await waitFor(page, 'the run, offline', (x) => x.run.state === 'running' && x.run.distance > 20, 90000);
  out.offline = { distance: r.run.distance, store: r.browser.store, scene: r.scene,
                  online: await page.evaluate(() => navigator.onLine),
                  controlled: await page.evaluate(() => !!navigator.serviceWorker.controller) };
  const d0 = r.run.distance;
  r = await waitFor(page, 'the offline run to go on', (x) => x.run.distance > d0 + 10, 30000);
  out.offline.distanceLater = r.run.distance;
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  srv.setOffline(false);
  await page.goto(`${srv.url}?scene=Jogo`);  // the run ends here: the lock is let go in the menu
  await waitReady(page);
  r = await waitFor(page, 'the menu', (x) => x.scene === 'Jogo' && x.run.state === 'idle' && x.frames > 10, 60000);
  out.keepAwakeInMenu = r.browser.keep_awake;
  await page.close();

  // The resolution scale, on a small page that holds its frame rate (30 asked for, so a
  // busy machine still does): frames made slow take it down to the page's floor (0.3), it
  // comes back.
  const small = await browser.newPage();
  await small.setViewport({ width: 270, height: 480, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await small.goto(`${srv.url}?seed=6&autoplay&start-run&target-fps=30`);
  await waitReady(small);
  r = await waitFor(small, 'the run', (x) => x.run.state === 'running', 60000);
  out.scale = { before: r.render.resolution_scale };
  await small.evaluate(() => Module._zan_debug_frame_cost(90));
  r = await waitFor(small, 'the scale to drop', (x) => x.render.resolution_scale <= 0.3, 60000, 250);
  out.scale.slow = r.render.resolution_scale;
  out.scale.drops = r.render.resolution_drops;
  await small.evaluate(() => Module._zan_debug_frame_cost(0));
  r = await waitFor(small, 'the scale to come back', (x) => x.render.resolution_scale >= 0.8, 90000, 250);
  out.scale.after = r.render.resolution_scale;
  out.scale.rises = r.render.resolution_rises;
  const shotSmall = await small.screenshot({ type: 'png' });
  out.scale.screenshotBytes = shotSmall.length;
  await small.close();
  out.consoleErrors = consoleLines;
} catch (e) {
  out.error = String(e && e.stack || e);
} finally {
  await browser.close();
  srv.close();
}
console.log(JSON.stringify(out));
