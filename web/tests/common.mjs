// What the browser tests share: the browser and the page's server for each test file, pages opened
// with their console watched, and the comparison of the page's answers and screenshots with the
// headless program's at the same moments.
//   FOOTCLINIC_PAGE     the built page (index.html and the program beside it)
//   FOOTCLINIC_PROGRAM  the desktop program, for the headless answers
//   FOOTCLINIC_SHOTS    where the screenshots of both are kept (a new temporary folder otherwise)
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, servePage } from './browser.mjs';
import { compareImages, decodePng } from './png.mjs';
import { onePerFrame, parseScript, playHeadless, playInPage } from './script.mjs';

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
export async function blackEdgePixels(page) {
  return page.evaluate(() => {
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

// The browser and the server of this test file, made before its first test.
export const shared = { browser: null, server: null };

export function useBrowser() {
  before(async () => {
    assert.ok(PAGE && fs.existsSync(path.join(PAGE, 'index.html')), 'FOOTCLINIC_PAGE names the built page');
    assert.ok(PROGRAM && fs.existsSync(PROGRAM), 'FOOTCLINIC_PROGRAM names the desktop program');
    shared.browser = await launchBrowser();
    shared.server = await servePage(PAGE);
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
}

export async function openPage(options, query = '') {
  const context = await shared.browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(shared.server.url + query);
  const loadMs = await page.evaluate(() => window.footclinic.ready);
  return { context, page, errors, loadMs };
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

export async function playLevel1(options, input, label, layout = 'fit') {
  const { page, errors, context } = await openPage(options, '?clock=manual' + layoutQuery(layout));
  const dir = path.join(SHOTS, label);
  fs.mkdirSync(dir, { recursive: true });
  const { answers, played } = await playInPage(page, level1Script(), input, dir);
  const screen = { width: options.viewport.width * (options.deviceScaleFactor || 1),
                   height: options.viewport.height * (options.deviceScaleFactor || 1) };
  const headless = playHeadless(PROGRAM, played, screen, dir, layoutArgs(layout));
  const shots = compareAnswers(answers, headless, label);
  const state = answers.filter((a) => a.scene).at(-1);
  assert.equal(state.scene, 'Level_Screen');
  assert.equal(state.CH1_UNLOCK_2, 1, 'level 2 is open');
  assert.deepEqual(answers.at(-2), { store: { CH1_UNLOCK_2_KEY: 1 } });
  return { page, errors, context, shots };
}


// Patient 1 through all six levels (the whole-game demo) by touch or mouse, against the headless run.
export async function playAllLevels(options, input, label, layout = 'fit') {
  const { page, errors, context } = await openPage(options, '?clock=manual' + layoutQuery(layout));
  const dir = path.join(SHOTS, `all_levels_${input}`);
  fs.mkdirSync(dir, { recursive: true });
  const script = parseScript(fs.readFileSync(path.join(DEMO, 'all_levels.txt'), 'utf8')).filter((c) => c[0] !== 'audio');
  const { answers, played } = await playInPage(page, onePerFrame(script), input, dir);
  const screen = { width: options.viewport.width * (options.deviceScaleFactor || 1),
                   height: options.viewport.height * (options.deviceScaleFactor || 1) };
  const headless = playHeadless(PROGRAM, played, screen, dir, layoutArgs(layout));
  const shots = compareAnswers(answers, headless, `all levels, ${label}`);
  const worst = shots.map((s) => Number(/mean ([\d.]+)/.exec(s)[1])).reduce((a, b) => Math.max(a, b), 0);
  console.log(`all levels, ${label}: ${shots.length} screenshots, the worst mean difference ${worst}`);
  const last = answers.filter((a) => a.scene).at(-1);
  assert.equal(last.CH1_UNLOCK_6, 1, 'level 6 is open');
  assert.deepEqual(errors, []);
  await context.close();
}
