// The game's frame rate in headless Chromium (software WebGL) during an autoplayed run at
// 720x1280, with the browser's frame-rate cap lifted, and the size of the download. The time
// inside the game's own frame is reported beside it: the rest is the browser drawing it.
// --phone: a phone's screen instead, 390x844 CSS pixels at device scale 3 (1170x2532), with
// the browser's 60 Hz cap kept as a phone has it; the scene's resolution scale is reported.
//   node bench/web_fps.mjs [build-web] [--seconds S] [--gl gl-egl|swiftshader] [--phone] [--json]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve, launch, report, waitReady, waitFor, glBackends } = await import(path.join(here, '../tests/web/browser.mjs'));

const args = process.argv.slice(2);
const dir = path.resolve(args.find((a, i) => !a.startsWith('--') && !args[i - 1]?.startsWith('--')) || path.join(here, '../build-web'));
const option = (name, def) => (args.includes(name) && args[args.indexOf(name) + 1] ? args[args.indexOf(name) + 1] : def);
const seconds = Number(option('--seconds', 20));
const gl = option('--gl', null);
const asJson = args.includes('--json');
const phone = args.includes('--phone');

const files = ['index.html', 'index.js', 'index.wasm', 'index.data'];
const download = {};
let gz = 0, raw = 0;
for (const f of files) {
  const bytes = fs.readFileSync(path.join(dir, f));
  const g = zlib.gzipSync(bytes, { level: 9 }).length;
  download[f] = { bytes: bytes.length, gzipped: g };
  raw += bytes.length;
  gz += g;
}

// CPU seconds used so far by the browser and everything it started (the renderer, the GPU
// thread, the software rasteriser's threads): per frame, a figure that the machine's load
// moves far less than the frame rate, for comparing two builds on a busy machine.
function browserCpuSeconds(root) {
  const children = new Map();
  const ticks = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const st = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = st.slice(st.lastIndexOf(')') + 2).split(' ');
      ticks.set(Number(d), Number(f[11]) + Number(f[12]));
      if (!children.has(Number(f[1]))) children.set(Number(f[1]), []);
      children.get(Number(f[1])).push(Number(d));
    } catch { /* gone meanwhile */ }
  }
  let sum = 0;
  const walk = (p) => { sum += ticks.get(p) || 0; for (const c of children.get(p) || []) walk(c); };
  walk(root);
  return sum / 100;  // USER_HZ
}

// The long music beside the page, fetched when a track first plays (not waited for).
let later = 0;
const lateList = path.join(dir, 'late-files.txt');
if (fs.existsSync(lateList))
  for (const res of fs.readFileSync(lateList, 'utf8').split('\n').filter(Boolean))
    later += fs.statSync(path.join(dir, 'data', res + '.ogg')).size;

const srv = await serve(dir);
const launched = await launch({ extraArgs: phone ? [] : ['--disable-frame-rate-limit', '--disable-gpu-vsync'],
                                gl: gl ? [gl] : glBackends() });
const { browser } = launched;
const result = { download, download_bytes: raw, download_gzipped: gz, fetched_later_bytes: later, gl: launched.gl, renderer: launched.renderer };
try {
  const page = await browser.newPage();
  await page.setViewport(phone ? { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }
                                : { width: 720, height: 1280, deviceScaleFactor: 1 });
  await page.goto(`${srv.url}?seed=3&autoplay&start-run${process.env.ZAN_BENCH_QUERY ? '&' + process.env.ZAN_BENCH_QUERY : ''}`);
  await waitReady(page);
  // Measure once the run is under way (the camera has reached the runner).
  await waitFor(page, 'the run', (r) => r.run && r.run.state === 'running' && r.run.distance > 5, 60000);
  await new Promise((r) => setTimeout(r, 2000));
  const pid = browser.process()?.pid;
  const canCount = pid && fs.existsSync('/proc/self/stat');
  const a = await report(page);
  const cpuA = canCount ? browserCpuSeconds(pid) : 0;
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const b = await report(page);
  const cpuB = canCount ? browserCpuSeconds(pid) : 0;
  result.fps = (b.frames - a.frames) / (b.wall_time - a.wall_time);
  result.frames = b.frames - a.frames;
  result.browser_cpu_ms_per_frame = canCount && result.frames > 0 ? (1000 * (cpuB - cpuA)) / result.frames : null;
  result.seconds = b.wall_time - a.wall_time;
  // The share of the wall time the game's clock kept. Frames longer than a tenth of a second
  // slow the game down instead of jumping it, so a figure well below 1 means the frames came in
  // bursts between long stalls, and the frame rate above is not what a player sees.
  result.game_clock_share = (b.game_time - a.game_time) / (b.wall_time - a.wall_time);
  const timed = b.browser.timed_frames - a.browser.timed_frames;
  result.game_frame_ms = timed > 0 ? (1000 * (b.browser.frame_work_seconds - a.browser.frame_work_seconds)) / timed : null;
  result.screen = b.browser.screen;
  result.phone = phone;
  result.resolution_scale = b.render.resolution_scale;
  result.resolution_drops = b.render.resolution_drops - a.render.resolution_drops;
  result.resolution_rises = b.render.resolution_rises - a.render.resolution_rises;
  result.run = b.run;
  result.log_errors = b.log_errors;
} finally {
  await browser.close();
  srv.close();
}
if (asJson) {
  console.log(JSON.stringify(result));
} else {
  console.log(`web: WebGL on ${result.gl} (${result.renderer})`);
  console.log(`web: ${result.fps.toFixed(1)} fps over ${result.seconds.toFixed(1)} s (${result.frames} frames) at ${result.screen.join('x')}, autoplayed run: ${result.run.state}, ${result.run.distance.toFixed(0)} m, scenery ${result.run.max_scenery}`);
  console.log(`web: the scene drawn at ${result.resolution_scale} of the screen's size (${result.resolution_drops} steps down, ${result.resolution_rises} up while measured)`);
  console.log(`web: the game's clock kept ${(100 * result.game_clock_share).toFixed(0)}% of the wall time` +
              (result.game_clock_share < 0.9 ? ' (frames in bursts between stalls: the frame rate is not smooth)' : ''));
  console.log(`web: ${result.game_frame_ms.toFixed(2)} ms of each ${(1000 / result.fps).toFixed(2)} ms frame inside the game's frame (WebGL calls waiting on the browser's GPU process included)`);
  if (result.browser_cpu_ms_per_frame !== null)
    console.log(`web: ${result.browser_cpu_ms_per_frame.toFixed(1)} ms of CPU per frame in the browser, all its processes and threads (the software GL's included)`);
  console.log(`web: download ${(raw / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB gzipped (goal: at most 3 MB gzipped)`);
  if (later) console.log(`web: and ${(later / 1e6).toFixed(2)} MB of music fetched when a track first plays`);
  for (const f of files) console.log(`  ${f.padEnd(11)} ${String(download[f].bytes).padStart(9)} bytes  ${String(download[f].gzipped).padStart(9)} gzipped`);
}
