// A Lighthouse audit of the served build in headless Chromium (Debian's, through CHROME_PATH
// or ZAN_CHROMIUM); prints the category scores and the failed audits as one JSON object.
//   node lighthouse.mjs <build-web> [report.json]
import fs from 'node:fs';
import lighthouse from 'lighthouse';
import { serve, launch } from './browser.mjs';

const [dir, full] = process.argv.slice(2);
const srv = await serve(dir);
const { browser } = await launch();
const out = {};
try {
  const port = Number(new URL(browser.wsEndpoint()).port);
  // The phone's form factor, with Lighthouse's own throttling (a mid-range phone on 4G);
  // ZAN_LH_PRESET=desktop audits as a desktop on a fast line.
  const result = await lighthouse(`${srv.url}index.html`, {
    port, output: 'json', logLevel: 'error', ...(process.env.ZAN_LH_PRESET === 'desktop' ? { formFactor: 'desktop', screenEmulation: { disabled: true }, throttling: { rttMs: 40, throughputKbps: 10240, cpuSlowdownMultiplier: 1 } } : {}), onlyCategories: ['performance', 'accessibility', 'best-practices'],
  });
  const lhr = result.lhr;
  out.scores = Object.fromEntries(Object.entries(lhr.categories).map(([k, c]) => [k, Math.round(c.score * 100)]));
  out.failed = [];
  for (const c of Object.values(lhr.categories))
    for (const ref of c.auditRefs) {
      const a = lhr.audits[ref.id];
      if (ref.weight > 0 && a.score !== null && a.score < 0.9)
        out.failed.push({ category: c.id, id: a.id, score: a.score, value: a.displayValue || '' });
    }
  out.metrics = Object.fromEntries(['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
    'cumulative-layout-shift', 'speed-index'].map((id) => [id, lhr.audits[id]?.displayValue]));
  out.runtimeError = lhr.runtimeError || null;
  if (full) fs.writeFileSync(full, result.report);
} catch (e) {
  out.error = String(e && e.stack || e);
} finally {
  await browser.close();
  srv.close();
}
console.log(JSON.stringify(out));
