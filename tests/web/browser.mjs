// Shared by the browser test and the browser benchmark: serves the web build on 127.0.0.1 and
// starts headless Chromium on it through puppeteer-core.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// A static server for `dir` on a free loopback port; resolves to { url, close, setOffline }.
// As a host would serve the build: text and the game's files gzipped for browsers that take
// it, the service worker and the page revalidated on every load, the rest kept a day.
// setOffline(true) makes it answer nothing at all (the network is gone).
export function serve(dir) {
  const root = path.resolve(dir);
  let offline = false;
  const server = http.createServer((req, res) => {
    if (offline) {
      req.socket.destroy();
      return;
    }
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.resolve(root, '.' + (rel.endsWith('/') ? rel + 'index.html' : rel));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    const ext = path.extname(file);
    const headers = { 'Content-Type': TYPES[ext] || 'application/octet-stream',
                      'Cache-Control': ['.html', '.webmanifest', '.json'].includes(ext) || rel.endsWith('sw.js')
                        ? 'no-cache' : 'public, max-age=86400' };
    const gzip = ext !== '.png' && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if (gzip) {
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
      res.writeHead(200, headers);
      fs.createReadStream(file).pipe(zlib.createGzip({ level: 6 })).pipe(res);
      return;
    }
    res.writeHead(200, headers);
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close(),
                setOffline: (v) => { offline = v; } });
    });
  });
}

export function findChromium() {
  if (process.env.ZAN_CHROMIUM) return process.env.ZAN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium found on PATH (set ZAN_CHROMIUM to its path)');
}

// WebGL without a GPU. ANGLE on Mesa's llvmpipe through EGL (Debian's libegl-mesa0 and
// libgl1-mesa-dri) draws the game faster than SwiftShader and holds up far better on a busy
// machine, more so with the GPU thread inside the browser process (no hop to a GPU process
// per command buffer); SwiftShader, which Chromium carries itself, stays the fallback. ANGLE
// on Vulkan with Mesa's lavapipe offers no WebGL 2 on this Mesa. ZAN_WEB_GL picks one.
const GL_BACKENDS = {
  'gl-egl': { args: ['--use-angle=gl-egl', '--in-process-gpu'], renderer: /llvmpipe/i },
  swiftshader: { args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'], renderer: /SwiftShader/i },
};

export function glBackends() {
  const wanted = process.env.ZAN_WEB_GL;
  if (wanted) {
    if (!GL_BACKENDS[wanted]) throw new Error(`ZAN_WEB_GL=${wanted}: use one of ${Object.keys(GL_BACKENDS).join(', ')}`);
    return [wanted];
  }
  return Object.keys(GL_BACKENDS);
}

// The WebGL 2 renderer a fresh page gets, or null when it gets none.
async function webgl2Renderer(browser) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return null;
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      const name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return String(name);
    });
  } finally {
    await page.close();
  }
}

// Headless Chromium with software WebGL: the first backend in `gl` (default glBackends())
// whose pages really get WebGL 2 from it. `extraArgs` e.g. lift the frame-rate cap.
// Resolves to { browser, userDataDir, gl, renderer }.
export async function launch({ userDataDir, extraArgs = [], gl = glBackends() } = {}) {
  const dir = userDataDir || fs.mkdtempSync(path.join(os.tmpdir(), 'zan-chromium-'));
  // A profile we made is ours to remove: when the browser closes, or when node exits anyway.
  const removeDir = () => { if (!userDataDir) fs.rmSync(dir, { recursive: true, force: true }); };
  process.once('exit', removeDir);
  const tried = [];
  for (const name of gl) {
    const backend = GL_BACKENDS[name];
    const args = [
      '--headless=new', ...backend.args, '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
      '--disable-default-apps', '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows', '--autoplay-policy=user-gesture-required', ...extraArgs,
    ];
    // Chromium refuses to start as root with its sandbox; users never run it so.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
      executablePath: findChromium(), headless: true, args, userDataDir: dir, protocolTimeout: 120000,
    });
    const renderer = await webgl2Renderer(browser).catch(() => null);
    if (renderer && backend.renderer.test(renderer)) {
      const close = browser.close.bind(browser);
      browser.close = async () => {
        try { await close(); } finally { removeDir(); }
      };
      return { browser, userDataDir: dir, gl: name, renderer };
    }
    tried.push(`${name}: ${renderer || 'no WebGL 2'}`);
    await browser.close();
  }
  removeDir();
  throw new Error(`headless Chromium offers no software WebGL 2 here (${tried.join('; ')})`);
}

// The game's report (the JSON that --report writes), read through the page.
export async function report(page) {
  const text = await page.evaluate(() => (window.Module && Module._zan_report && window.zanReady)
    ? Module.UTF8ToString(Module._zan_report()) : null);
  return text ? JSON.parse(text) : null;
}

export async function waitFor(page, what, test, timeoutMs = 60000, stepMs = 100) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await report(page);
    if (last && test(last)) return last;
    await new Promise((r) => setTimeout(r, stepMs));
  }
  throw new Error(`timed out waiting for ${what}; last report: ${JSON.stringify(last && { run: last.run, browser: last.browser })}`);
}

export async function waitReady(page, timeoutMs = 90000) {
  await page.waitForFunction(() => window.zanReady === true, { timeout: timeoutMs, polling: 100 });
}

// Canvas-relative CSS point of a screen-pixel position (engine pixels, origin bottom-left).
export async function screenToPage(page, sx, sy, screen) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  return { x: r.x + (sx / screen[0]) * r.w, y: r.y + (1 - sy / screen[1]) * r.h };
}

// Touch gestures as a finger makes them: a tap, and a swipe in a few moves.
export async function tap(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await new Promise((r) => setTimeout(r, 60));
  await page.touchscreen.touchEnd();
}

export async function swipe(page, x, y, dx, dy, steps = 6, stepMs = 16) {
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= steps; ++i) {
    await new Promise((r) => setTimeout(r, stepMs));
    await page.touchscreen.touchMove(x + (dx * i) / steps, y + (dy * i) / steps);
  }
  await page.touchscreen.touchEnd();
}

// How much of a PNG screenshot is not one flat colour (0: blank), measured in the page.
export async function pictureVariety(page, png) {
  const b64 = Buffer.from(png).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 96; c.height = Math.round((96 * img.height) / img.width);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, c.width, c.height);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let sum = 0, sum2 = 0, n = 0;
    for (let i = 0; i < px.length; i += 4) {
      colours.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
      const l = 0.3 * px[i] + 0.59 * px[i + 1] + 0.11 * px[i + 2];
      sum += l; sum2 += l * l; ++n;
    }
    const mean = sum / n;
    return { colours: colours.size, luminanceStdDev: Math.sqrt(Math.max(0, sum2 / n - mean * mean)), mean };
  }, b64);
}
