// What the browser tests share: the browser and the page's server for each test file, pages opened
// with their console watched, a level played in the page against the headless program, and the
// comparison of their answers and screenshots at the same moments.
//   FOOTCLINIC_PAGE     the built page (index.html and the program beside it)
//   FOOTCLINIC_PROGRAM  the desktop program, for the headless answers
//   FOOTCLINIC_SHOTS    where the screenshots of both are kept (a new temporary folder otherwise)
//   FOOTCLINIC_ENGINE   the browser engine (driver.mjs: chromium, firefox, webkit)
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ENGINE, servePage, startEngine } from './driver.mjs';
import { cannot } from './run.mjs';
import { compareImages, decodePng } from './png.mjs';
import { onePerFrame, parseScript, playHeadless, playInPage, readScript } from './script.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const PAGE = process.env.FOOTCLINIC_PAGE;
export const PROGRAM = process.env.FOOTCLINIC_PROGRAM;
export const DEMO = path.join(here, '..', '..', 'desktop', 'demo');
// Kept for a look after a run: the page's and the program's screenshots.
export const SHOTS = process.env.FOOTCLINIC_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'footclinic-web-'));
fs.mkdirSync(SHOTS, { recursive: true });

// The two renderers rasterise and filter a little differently (SwiftShader against llvmpipe), so
// screenshots of one moment match within this: the mean channel difference, and the share of
// pixels where a channel is off by more than 64 (an edge a pixel away, not a missing thing).
export const MAX_MEAN = 1.0;
export const MAX_FAR_SHARE = 0.002;

export const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
export const TABLET = { viewport: { width: 600, height: 800 }, deviceScaleFactor: 1 };
// A 9:19.5 phone, the shape most players have.
export const TALL_PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// The page's address and the headless program's options for a layout ('fit', the default, or 'stretch').
export function layoutQuery(layout) { return layout === 'stretch' ? '&layout=stretch' : ''; }
export function layoutArgs(layout) { return layout === 'stretch' ? ['--layout', 'stretch'] : []; }

// The canvas's pixels on its four edges that are black, as bars are.
export async function blackEdgePixels(tab) {
  return tab.eval(() => {
    window.footclinic.draw();
    const canvas = document.getElementById('canvas');
    const c = document.createElement('canvas');
    c.width = canvas.width;
    c.height = canvas.height;
    const g = c.getContext('2d');
    g.drawImage(canvas, 0, 0);
    const w = c.width, h = c.height;
    const rows = [g.getImageData(0, 0, w, 1), g.getImageData(0, h - 1, w, 1),
      g.getImageData(0, 0, 1, h), g.getImageData(w - 1, 0, 1, h)];
    let black = 0;
    for (const r of rows)
      for (let i = 0; i < r.data.length; i += 4)
        if (r.data[i] < 24 && r.data[i + 1] < 24 && r.data[i + 2] < 24) ++black;
    return black;
  });
}

// The engine and the server of this test file, made before its first test.
export const shared = { engine: null, server: null };
export { ENGINE };

// The input a long script's clicks take: the real mouse, or where every round trip to the browser
// is slow, mouse events the page's script makes (script.mjs), a look's worth at a time.
export const MOUSE = cannot(ENGINE, 'quickRoundTrips') ? 'script' : 'mouse';

// For a test's `skip`: why this engine cannot do `what` (run.mjs's table), or false.
export function skipUnless(what) {
  return cannot(ENGINE, what) || false;
}

export function useBrowser() {
  before(async () => {
    assert.ok(PAGE && fs.existsSync(path.join(PAGE, 'index.html')), 'FOOTCLINIC_PAGE names the built page');
    assert.ok(PROGRAM && fs.existsSync(PROGRAM), 'FOOTCLINIC_PROGRAM names the desktop program');
    shared.engine = await startEngine();
    shared.server = await servePage(PAGE);
  });
  after(async () => {
    await shared.engine?.close();
    await shared.server?.close();
  });
}

// The script that puts `text` in the page's save before its first start (not again on a reload).
export function seedSave(text, key = 'footclinic/progress.txt') {
  return [([k, v]) => {
    if (!location.protocol.startsWith('http')) return;  // a browser's own first blank page has no storage
    if (!sessionStorage.getItem('seeded')) {
      localStorage.setItem(k, v);
      sessionStorage.setItem('seeded', '1');
    }
  }, [key, text]];
}

// A new session and tab with its console watched. `save` is the text of the progress file the
// page starts with (kept in localStorage); `init` runs in the page before its own scripts.
export async function openPage(options, query = '', { save = null, init = null } = {}) {
  const scripts = [];
  if (init) scripts.push([init, null]);
  if (save !== null) scripts.push(seedSave(save));
  const session = await shared.engine.session({ ...options, init: scripts });
  const tab = await session.tab(shared.server.url + query);
  const loadMs = await tab.ready();
  // The rest of the art comes after the title: here all of it before the test goes on, so that no
  // screen waits for its files (arrival.test.mjs has them come slowly).
  await tab.eval(() => Promise.resolve(window.footclinic.arrived).then(() => true));
  return { session, tab, loadMs };
}

// The demo script of level N, with its screenshots (level 1's: one of each screen on the way).
export function levelScript(n) {
  if (n === 1) return level1Script();
  const text = readScript(path.join(DEMO, `level${n}.txt`));
  return onePerFrame(parseScript(text).filter((c) => c[0] !== 'audio'));
}

// Level 1's demo script with a screenshot of each screen as it settles.
export function level1Script() {
  const names = ['title.png', 'patients.png', 'levels.png', 'level1.png'];
  const out = [];
  let waits = 0;
  for (const c of parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8'))) {
    out.push(c);
    if (c[0] === 'wait' && waits < names.length) out.push(['screenshot', names[waits++]]);
  }
  out.push(['screenshot', 'levels_after.png']);
  return onePerFrame(out);
}

// The save a level's demo starts from: that level open for patient 1 (level 1 needs none).
export function saveFor(n) {
  return n > 1 ? `CH1_UNLOCK_${n}_KEY=1\n` : null;
}

export function screenOf(options) {
  const k = options.deviceScaleFactor || 1;
  return { width: options.viewport.width * k, height: options.viewport.height * k };
}

export function compareAnswers(pageAnswers, headlessAnswers, label) {
  assert.equal(pageAnswers.length, headlessAnswers.length, `${label}: as many answers as the headless run`);
  const shots = [];
  for (let i = 0; i < pageAnswers.length; ++i) {
    const p = pageAnswers[i], h = headlessAnswers[i];
    if (p.screenshot) {
      assert.equal(p.screenshot, h.screenshot);
      const d = compareImages(decodePng(fs.readFileSync(p.file)), decodePng(fs.readFileSync(h.file)));
      shots.push(`${p.screenshot} mean ${d.mean.toFixed(2)} far ${(100 * d.farShare).toFixed(2)}%`);
      assert.ok(d.sameSize, `${label}: ${p.screenshot} has the headless screenshot's size`);
      assert.ok(d.mean <= MAX_MEAN && d.farShare <= MAX_FAR_SHARE,
        `${label}: ${p.screenshot} differs from the headless one (mean ${d.mean.toFixed(2)}, ` +
        `${(100 * d.farShare).toFixed(2)}% far off; see ${SHOTS})`);
    } else {
      assert.deepEqual(p, h, `${label}: answer ${i + 1} as in the headless run`);
    }
  }
  return shots;
}

// Level N's demo played in `page` (opened on the manual clock in `layout`, from saveFor(n)) by
// touch or mouse, and the same moments in the headless program: their answers and screenshots must
// agree. The level's next one is open at the end, and saved.
export async function playLevel(tab, n, options, input, label, layout = 'fit') {
  const dir = path.join(SHOTS, label);
  fs.mkdirSync(dir, { recursive: true });
  const { answers, played } = await playInPage(tab, levelScript(n), input, dir);
  const headless = playHeadless(PROGRAM, played, screenOf(options), dir, layoutArgs(layout), saveFor(n));
  const shots = compareAnswers(answers, headless, label);
  const worst = shots.map((s) => Number(/mean ([\d.]+)/.exec(s)[1])).reduce((a, b) => Math.max(a, b), 0);
  console.log(`${label}: ${shots.length} screenshots, the worst mean difference ${worst}`);
  const last = answers.filter((a) => a.scene).at(-1);
  assert.equal(last.scene, 'Level_Screen', `${label}: back on the level selection`);
  if (n < 6) assert.equal(last[`CH1_UNLOCK_${n + 1}`], 1, `${label}: level ${n + 1} is open`);
  const store = answers.filter((a) => a.store).at(-1);
  if (n < 6) assert.equal(store.store[`CH1_UNLOCK_${n + 1}_KEY`], 1, `${label}: and saved`);
  return { answers };
}
