// The page's speed in headless Chromium (software WebGL, SwiftShader) next to the desktop's OpenGL
// renderer on the same machine (Mesa's llvmpipe without a GPU): the load time to the title's first
// frame, and the frame time of level 1's heaviest screen (the level-complete panel over the last
// step's stars, every particle running), both at 768x1024.
// Then a phone's first visit on a throttled network (1.6 Mbit/s down, 750 kbit/s up, 150 ms round
// trip; and 9 Mbit/s, 60 ms) on a 390x844 phone: the time from the first request to the title's
// first frame, to the title answering a touch, and until every file is in the offline cache; the
// bytes on the wire (as the server sent them) before the title and in all; the second visit's
// time to the title. --visits N: each profile's median of N first visits (3 by default).
//   node web/tools/bench.mjs PAGE_DIR [SCENE_BENCH] [--frames N] [--loads N] [--visits N] [--visits-only]
// PAGE_DIR is the built page (build/web/page); SCENE_BENCH the desktop's bench/scene_bench.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, servePage } from '../tests/driver.mjs';
import { onePerFrame, parseScript, playInPage } from '../tests/script.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const v = Number(args[i + 1]);
  args.splice(i, 2);
  return v;
};
const flag = (name) => {
  const i = args.indexOf(name);
  if (i >= 0) args.splice(i, 1);
  return i >= 0;
};
const frames = option('--frames', 300);
const loads = option('--loads', 5);
const visits = option('--visits', 3);
const visitsOnly = flag('--visits-only');
const [pageDir, sceneBench] = args;
if (!pageDir) {
  console.error('usage: node web/tools/bench.mjs PAGE_DIR [SCENE_BENCH] [--frames N] [--loads N]');
  process.exit(2);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await launchChromium();
const server = await servePage(pageDir);
const size = { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 };

const PROFILES = [
  { name: '1.6 Mbit/s, 150 ms', down: 1.6e6, up: 750e3, rtt: 150 },
  { name: '9 Mbit/s, 60 ms', down: 9e6, up: 1.5e6, rtt: 60 },
];
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const cachedFiles = /const FILES = \[([^\]]*)\]/.exec(fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8'))[1]
  .split(',').length;

// One first visit in a fresh profile, then a second one from what it kept.
async function firstVisit(profile) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: profile.rtt, downloadThroughput: profile.down / 8, uploadThroughput: profile.up / 8,
  });
  // The game's trace lines (?verbose=1) tell when a touch got in; asked for without a query, so that
  // the address is the one the worker keeps.
  await context.addInitScript(() => {
    const get = URLSearchParams.prototype.get;
    URLSearchParams.prototype.get = function (name) { return name === 'verbose' ? '1' : get.call(this, name); };
  });
  let touched = null;
  page.on('console', (m) => { if (touched === null && m.text().startsWith('x==>')) touched = Date.now(); });
  server.requests.length = 0;
  const t0 = Date.now();
  await page.goto(server.url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.footclinic, null, { polling: 50, timeout: 0 });
  const title = await page.evaluate(() => window.footclinic.ready.then(() => performance.now()));
  const titleAt = Date.now();
  // What was asked for before the title's first frame, by the page's own clock.
  const firstFrameAt = await page.evaluate((t) => performance.timeOrigin + t, title);
  const before = server.requests.filter((r) => r.at <= firstFrameAt).reduce((n, r) => n + r.bytes, 0);
  // A touch in the title's empty sky, again each 50 ms until the game says it had one.
  const middle = await page.evaluate(() => window.footclinic.toPage(384, 900));
  while (touched === null) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: middle.x, y: middle.y, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(50);
  }
  const answer = title + (touched - titleAt);
  for (;;) {
    const kept = await page.evaluate(async () => {
      const names = await caches.keys();
      return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
    });
    if (kept >= cachedFiles) break;
    await page.waitForTimeout(100);
  }
  const allCached = Date.now() - t0;
  const bytes = server.requests.reduce((n, r) => n + r.bytes, 0);
  const twice = Object.entries(server.requests.filter((r) => r.bytes > 0)
    .reduce((n, r) => ({ ...n, [r.path]: (n[r.path] || 0) + 1 }), {})).filter(([, n]) => n > 1).map(([p]) => p);
  await page.reload({ waitUntil: 'commit' });
  await page.waitForFunction(() => window.footclinic, null, { polling: 50, timeout: 0 });
  const second = await page.evaluate(() => window.footclinic.ready.then(() => performance.now()));
  const marks = await page.evaluate(() => window.footclinic.marks);
  await context.close();
  return { title, answer, allCached, before, bytes, twice, second, marks };
}

const kb = (b) => `${(b / 1024).toFixed(0)} KB`;
for (const profile of PROFILES) {
  const runs = [];
  for (let i = 0; i < visits; ++i) runs.push(await firstVisit(profile));
  const m = (key) => median(runs.map((r) => r[key]));
  console.log(`first visit at ${profile.name} on a 390x844 phone (median of ${visits}):`);
  console.log(`  the title's first frame ${(m('title') / 1000).toFixed(2)} s, it answers a touch at ` +
    `${(m('answer') / 1000).toFixed(2)} s, everything cached at ${(m('allCached') / 1000).toFixed(1)} s`);
  console.log(`  on the wire: ${kb(m('before'))} before the title, ${kb(m('bytes'))} in all` +
    (runs[0].twice.length ? ` (fetched twice: ${runs[0].twice.join(', ')})` : ', each file once'));
  const steps = runs[0].marks || {};
  console.log(`  second visit: the title's first frame at ${m('second').toFixed(0)} ms (from the page's start: ` +
    `program compiled ${steps.compiled?.toFixed(0)}, files in ${steps.files?.toFixed(0)}, main() ${steps.main?.toFixed(0)}, ` +
    `first frame ${steps.firstFrame?.toFixed(0)})`);
}

const loadTimes = [];
for (let i = 0; visitsOnly ? false : i < loads; ++i) {
  const context = await browser.newContext(size);
  const page = await context.newPage();
  await page.goto(server.url);
  loadTimes.push(await page.evaluate(() => window.footclinic.ready));
  await context.close();
}

if (visitsOnly) {
  await browser.close();
  await server.close();
  process.exit(0);
}
const context = await browser.newContext(size);
const page = await context.newPage();
await page.goto(server.url + '?clock=manual');
await page.evaluate(() => window.footclinic.ready);
const demo = parseScript(fs.readFileSync(path.join(here, '..', '..', 'desktop', 'demo', 'level1.txt'), 'utf8'));
const upToComplete = demo.slice(0, demo.findIndex((c) => c[0] === 'screenshot'));
await playInPage(page, onePerFrame(upToComplete), 'mouse', fs.mkdtempSync('/tmp/footclinic-bench-'));
const scene = await page.evaluate(() => window.footclinic.state());
const web = await page.evaluate((n) => window.footclinic.benchDraw(n), frames);
await context.close();
await browser.close();
await server.close();

console.log(`page load to the title's first frame (median of ${loads}): ${median(loadTimes).toFixed(0)} ms ` +
  `(${loadTimes.map((t) => t.toFixed(0)).join(', ')})`);
console.log(`level 1 complete (${scene.scene}), ${frames} frames at 768x1024:`);
console.log(`  web, headless Chromium (SwiftShader WebGL): ${web.meanMs.toFixed(3)} ms/frame mean, ` +
  `${web.medianMs.toFixed(3)} median`);
if (sceneBench) {
  const run = spawnSync(sceneBench, ['--level', '1', '--frames', String(frames), '--size', '768x1024',
    '--screenshots', '1'], { encoding: 'utf8' });
  const line = (run.stdout || '').split('\n').find((l) => l.trim().startsWith('complete'));
  const gl = line && /opengl:\s+([\d.]+) ms\/frame/.exec(line);
  console.log(gl ? `  desktop, OpenGL renderer (llvmpipe):         ${Number(gl[1]).toFixed(3)} ms/frame mean`
    : `  desktop: scene_bench gave no figure (${run.status}): ${run.stderr}`);
}
