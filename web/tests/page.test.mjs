// The web build in Debian's Chromium, headless: the title and the first touch (sound, full screen),
// the back button in a level and on the title, the screen kept awake in a level, a hidden page, a
// resized page in both layouts, no WebGL, a lost WebGL context, a damaged save. Queries and
// screenshots are compared with the headless program's at the same moments (the levels themselves:
// levels.test.mjs).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser } from './browser.mjs';
import { DEMO, PAGE, PHONE, PROGRAM, SHOTS, TABLET, TALL_PHONE, blackEdgePixels, compareAnswers, layoutArgs, openPage, shared,
  useBrowser } from './common.mjs';
import { framesFor, onePerFrame, parseScript, playHeadless, playInPage } from './script.mjs';

useBrowser();

test('the title comes up on the page\'s own clock and a touch on play goes on to the patients', async () => {
  const { page, errors, context, loadMs } = await openPage(PHONE);
  assert.ok(loadMs > 0);
  assert.equal((await page.evaluate(() => window.footclinic.state())).scene, 'HelloWorld');
  // The play button slides in (about 2.2 s; longer on a busy machine, whose frames come late).
  await page.waitForFunction(() => Math.abs(window.footclinic.node('playButton').x - 455.88) < 0.01, null,
    { timeout: 30000, polling: 100 }).catch(() => assert.fail('the play button never reached its place'));
  const p = await page.evaluate(() => window.footclinic.toPage(455.88, 293.36));
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForFunction(() => window.footclinic.state().scene === 'Select_Charactor', null, { timeout: 5000 });
  // The touch let the sound start: the title's music plays through Web Audio.
  await page.waitForFunction(() => Module.fcAudio.ctx.state === 'running' && !!Module.fcAudio.music?.source,
    null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => Module.fcAudio.music.path), '/assets/BG.mp3');
  assert.deepEqual(await page.evaluate(() => window.footclinic.bridge()), []);
  // A phone's browser tab goes full screen on that first touch.
  assert.ok(await page.evaluate(() => document.fullscreenElement === document.documentElement), 'full screen');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the back key on the title leaves the game, as the back button leaves a page', async () => {
  const context = await shared.browser.newContext(TABLET);
  const page = await context.newPage();
  await page.goto('about:blank');
  await page.goto(shared.server.url + '?clock=manual');
  await page.evaluate(() => window.footclinic.ready);
  assert.equal((await page.evaluate(() => window.footclinic.state())).scene, 'HelloWorld');
  await page.keyboard.press('Escape');
  await page.waitForURL('about:blank', { timeout: 5000 });
  await context.close();
});

test('a hidden page stops the game and its music, and showing it goes on, as background and foreground do', async () => {
  const { page, errors, context } = await openPage(TABLET, '?clock=manual');
  const visible = (on) => page.evaluate((on) => {
    Object.defineProperty(document, 'hidden', { value: !on, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: on ? 'visible' : 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, on);
  const node = () => page.evaluate(() => window.footclinic.node('playButton'));
  await page.evaluate(() => window.footclinic.advance(30));
  const before = await node();
  await visible(false);
  assert.equal(await page.evaluate(() => Module.fcAudio.music.paused), true, 'the music pauses');
  await page.evaluate(() => window.footclinic.advance(60));
  const hidden = await node();
  await visible(true);
  assert.equal(await page.evaluate(() => Module.fcAudio.music.paused), false, 'the music goes on');
  await page.evaluate(() => window.footclinic.advance(60));
  const shown = await node();
  assert.deepEqual(hidden, before, 'no frames run while hidden');
  assert.notDeepEqual(shown, before, 'the play button slides on once shown');
  const headless = playHeadless(PROGRAM, [['frames', 30], ['node', 'playButton'], ['background'], ['frames', 60],
    ['node', 'playButton'], ['foreground'], ['frames', 60], ['node', 'playButton']], { width: 600, height: 800 }, SHOTS);
  assert.deepEqual([before, hidden, shown], headless);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the page says so when the browser has no WebGL, and the whole page stays under 25 MB', async () => {
  const bytes = fs.readdirSync(PAGE).reduce((sum, f) => sum + fs.statSync(path.join(PAGE, f)).size, 0);
  assert.ok(bytes < 25 * 1024 * 1024, `the page is ${bytes} bytes`);
  const noWebGl = await launchBrowser(['--disable-webgl', '--disable-3d-apis']);
  try {
    const page = await noWebGl.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(shared.server.url);
    await page.waitForFunction(() => window.footclinic.failed !== null, null, { timeout: 5000 });
    assert.match(await page.textContent('#message'), /needs WebGL/);
    assert.ok(await page.isVisible('#message'));
    assert.deepEqual(errors, []);
  } finally {
    await noWebGl.close();
  }
});

test('a resized page shows the screen on view whole between bars and lays the next one out for its shape', async () => {
  const { page, errors, context } = await openPage(TABLET, '?clock=manual&layout=stretch');
  await page.evaluate(() => window.footclinic.advance(10));
  await page.setViewportSize({ width: 360, height: 640 });
  await page.waitForFunction(() => document.getElementById('canvas').width === 360);
  // The title, laid out for 3:4, now sits between bars above and below.
  const pixels = await page.evaluate(() => {
    window.footclinic.draw();
    const c = document.createElement('canvas');
    c.width = 360;
    c.height = 640;
    const g = c.getContext('2d');
    g.drawImage(document.getElementById('canvas'), 0, 0);
    return [[180, 10], [180, 320], [180, 630]].map(([x, y]) => Array.from(g.getImageData(x, y, 1, 1).data));
  });
  assert.deepEqual(pixels[0], [0, 0, 0, 255], 'a bar above');
  assert.notDeepEqual(pixels[1], [0, 0, 0, 255], 'the screen in the middle');
  assert.deepEqual(pixels[2], [0, 0, 0, 255], 'a bar below');
  const dir = path.join(SHOTS, 'resized');
  fs.mkdirSync(dir, { recursive: true });
  const toPatients = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 3));
  const { answers, played } = await playInPage(page, [...toPatients, ['screenshot', 'patients.png']], 'mouse', dir);
  const headless = playHeadless(PROGRAM, [['frames', 10], ...played], { width: 360, height: 640 }, dir,
    layoutArgs('stretch'));
  compareAnswers(answers, headless, 'resized');
  assert.equal((await page.evaluate(() => window.footclinic.state())).scene, 'Select_Charactor');
  assert.deepEqual(errors, []);
  await context.close();
});

test('in the fit layout a resized page is filled at once, at every shape, and taps still land', async () => {
  const { page, errors, context } = await openPage(TABLET, '?clock=manual');
  await page.evaluate(() => window.footclinic.advance(10));
  for (const size of [{ width: 360, height: 780 }, { width: 800, height: 450 }, { width: 300, height: 700 }]) {
    await page.setViewportSize(size);
    await page.waitForFunction((w) => document.getElementById('canvas').width === w, size.width);
    assert.equal(await blackEdgePixels(page), 0, `no bars at ${size.width}x${size.height}`);
  }
  const dir = path.join(SHOTS, 'resized_fit');
  fs.mkdirSync(dir, { recursive: true });
  const toPatients = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 3));
  const { answers, played } = await playInPage(page, [...toPatients, ['screenshot', 'patients.png']], 'mouse', dir);
  const headless = playHeadless(PROGRAM, [['frames', 10], ...played], { width: 300, height: 700 }, dir);
  compareAnswers(answers, headless, 'resized, fit');
  assert.equal((await page.evaluate(() => window.footclinic.state())).scene, 'Select_Charactor');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a lost WebGL context comes back and the game is drawn again as before', async () => {
  const { page, errors, context } = await openPage(TABLET, '?clock=manual');
  const dir = path.join(SHOTS, 'context_loss');
  fs.mkdirSync(dir, { recursive: true });
  const toPatients = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 3));
  await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    window.loseContext = gl.getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await page.waitForFunction(() => document.getElementById('canvas').getContext('webgl').isContextLost());
  // The game goes on while nothing can be drawn.
  const first = await playInPage(page, toPatients.slice(0, 1), 'mouse', dir);
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => !document.getElementById('canvas').getContext('webgl').isContextLost());
  await page.waitForTimeout(100);  // the restored event
  const rest = await playInPage(page, [...toPatients.slice(1), ['screenshot', 'patients.png']], 'mouse', dir);
  const headless = playHeadless(PROGRAM, [...first.played, ...rest.played], { width: 600, height: 800 }, dir);
  compareAnswers(rest.answers, headless, 'context back');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a damaged save in localStorage reads as the desktop reads a damaged file', async () => {
  for (const [value, unlocked] of [['CH1_UNLOCK_3_KEY=1\nnot a line\n\u0001\u0002\n', 1], ['\u0000\u00ff garbage', 0], ['\u4e00\u4e8c', 0]]) {
    const context = await shared.browser.newContext(PHONE);
    await context.addInitScript((v) => {
      if (!sessionStorage.getItem('seeded')) {
        localStorage.setItem('footclinic/progress.txt', v);
        sessionStorage.setItem('seeded', '1');
      }
    }, value);
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.goto(shared.server.url);
    await page.evaluate(() => window.footclinic.ready);
    const state = await page.evaluate(() => window.footclinic.state());
    assert.equal(state.scene, 'HelloWorld');
    assert.equal(state.CH1_UNLOCK_3, unlocked, JSON.stringify(value));
    const kept = await page.evaluate(() => localStorage.getItem('footclinic/progress.txt.damaged'));
    assert.equal(kept !== null, true, 'the damaged value is kept beside it');
    assert.deepEqual(errors, []);
    await context.close();
  }
});

// The screen's wake lock, as the page asks for it and lets it go.
function recordWakeLock() {
  window.wakeLockLog = [];
  const request = async (type) => {
    window.wakeLockLog.push('request ' + type);
    const lock = new EventTarget();
    lock.release = async () => { window.wakeLockLog.push('release'); };
    return lock;
  };
  Object.defineProperty(navigator, 'wakeLock', { value: { request }, configurable: true });
}

test('the browser\'s back button in level 1 does what the back key does there, and the screen stays awake only in the level', async () => {
  const { page, errors, context } = await openPage(PHONE, '?clock=manual', { init: recordWakeLock });
  const toLevel = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 7));
  const { played } = await playInPage(page, toLevel, 'touch', SHOTS);
  assert.equal((await page.evaluate(() => window.footclinic.state())).scene, 'Level_Screen_1');
  assert.deepEqual(await page.evaluate(() => window.wakeLockLog), ['request screen']);
  await page.goBack();
  await page.evaluate((n) => window.footclinic.advance(n), framesFor(1.5));
  const afterBack = await page.evaluate(() => window.footclinic.state());
  const headless = playHeadless(PROGRAM, [...played, ['key', 'back'], ['frames', framesFor(1.5)], ['state']],
    { width: 720, height: 1280 }, SHOTS);
  assert.notEqual(afterBack.scene, 'Level_Screen_1');
  assert.deepEqual(afterBack, headless.at(-1));
  assert.equal(new URL(page.url()).origin, new URL(shared.server.url).origin, 'still on the game\'s page');
  assert.deepEqual(await page.evaluate(() => window.wakeLockLog), ['request screen', 'release']);
  assert.deepEqual(errors, []);
  await context.close();
});

test('in a level on a tall phone the heads-up buttons keep to the top-left corner, inside the safe area', async () => {
  const { page, errors, context } = await openPage(TALL_PHONE, '?clock=manual');
  const toLevel = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 7));
  await playInPage(page, toLevel, 'touch', SHOTS);
  assert.equal((await page.evaluate(() => window.footclinic.state())).scene, 'Level_Screen_1');
  const settings = () => page.evaluate(() => {
    const [menu, button] = window.footclinic.query('node hudMenu settingsButton');
    return window.footclinic.toPage(menu.x + button.x, menu.y + button.y);
  });
  const near = (got, want, what) => assert.ok(Math.abs(got - want) < 0.5, `${what}: ${got}, not ${want}`);
  // As on a 3:4 screen: 54 points from the left edge, 212 below the top; a point is 390 / 768 CSS
  // pixels on this phone.
  const k = 390 / 768;
  let p = await settings();
  near(p.x, 54 * k, 'from the left');
  near(p.y, 212 * k, 'from the top');
  // A notch and a home bar: the buttons keep their distance from the safe area's corner instead. The
  // page reads the insets from its probe, padded by env(safe-area-inset-*), which a test can pad.
  await page.evaluate(() => {
    document.getElementById('safe-area').style.padding = '47px 0px 34px 12px';
    window.dispatchEvent(new Event('resize'));
    window.footclinic.advance(1);
  });
  p = await settings();
  near(p.x, 12 + 54 * k, 'from the safe left');
  near(p.y, 47 + 212 * k, 'from the safe top');
  // And a finger there opens the pop-up.
  await page.touchscreen.tap(p.x, p.y);
  await page.evaluate((n) => window.footclinic.advance(n), framesFor(0.6));
  assert.equal((await page.evaluate(() => window.footclinic.state())).settingsClosed, false);
  assert.deepEqual(errors, []);
  await context.close();
});
