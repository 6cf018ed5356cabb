// The page's speed in headless Chromium (software WebGL, SwiftShader) next to the desktop's OpenGL
// renderer on the same machine (Mesa's llvmpipe without a GPU): the load time to the title's first
// frame, and the frame time of level 1's heaviest screen (the level-complete panel over the last
// step's stars, every particle running), both at 768x1024.
//   node web/tools/bench.mjs PAGE_DIR [SCENE_BENCH] [--frames N] [--loads N]
// PAGE_DIR is the built page (build/web/page); SCENE_BENCH the desktop's bench/scene_bench.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, servePage } from '../tests/browser.mjs';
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
const frames = option('--frames', 300);
const loads = option('--loads', 5);
const [pageDir, sceneBench] = args;
if (!pageDir) {
  console.error('usage: node web/tools/bench.mjs PAGE_DIR [SCENE_BENCH] [--frames N] [--loads N]');
  process.exit(2);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await launchBrowser();
const server = await servePage(pageDir);
const size = { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 };

const loadTimes = [];
for (let i = 0; i < loads; ++i) {
  const context = await browser.newContext(size);
  const page = await context.newPage();
  await page.goto(server.url);
  loadTimes.push(await page.evaluate(() => window.footclinic.ready));
  await context.close();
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
