// The web build in each engine (driver.mjs): the title and the first touch (sound, full screen),
// the back button in a level and on the title, the screen kept awake in a level, a hidden page, a
// resized page in both layouts, no WebGL, a lost WebGL context, a damaged save. Queries and
// screenshots are compared with the headless program's at the same moments (the levels themselves:
// levels.test.mjs).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { DEMO, PAGE, PHONE, PROGRAM, SHOTS, TABLET, TALL_PHONE, blackEdgePixels, compareAnswers, layoutArgs, openPage,
  seedSave, shared, skipUnless, useBrowser } from './common.mjs';
import { framesFor, onePerFrame, parseScript, playHeadless, playInPage } from './script.mjs';

useBrowser();

// By touch where the engine has it (and then full screen), else by mouse.
const FIRST_INPUT = skipUnless('touch') ? 'mouse' : 'touch';

test(`the title comes up on the page's own clock and a ${FIRST_INPUT === 'touch' ? 'touch' : 'click'} on play goes on to the patients`, async () => {
  const { session, tab, loadMs } = await openPage({ ...PHONE, fullscreen: true });
  assert.ok(loadMs > 0);
  assert.equal((await tab.eval(() => window.footclinic.state())).scene, 'HelloWorld');
  // Firefox lets a window go full screen only once it has the focus, which a real click gives: one
  // where the title has nothing to press.
  if (tab.focusWindow) {
    const corner = await tab.eval(() => window.footclinic.toPage(20, 1260));
    await tab.focusWindow(Math.round(corner.x), Math.round(corner.y));
  }
  // The play button slides in: until it stands where the headless program has it at rest.
  const [atRest] = playHeadless(PROGRAM, [['frames', 300], ['node', 'playButton']], { width: 720, height: 1280 }, SHOTS);
  await tab.waitFor((want) => {
    const b = window.footclinic.node('playButton');
    return b.x === want.x && b.y === want.y && b.opacity === want.opacity;
  }, atRest, 'the play button at rest (frames come late on a busy machine)', 30000);
  const p = await tab.eval(() => window.footclinic.toPage(455.88, 293.36));
  const [x, y] = [Math.round(p.x), Math.round(p.y)];
  if (FIRST_INPUT === 'touch') {
    await tab.touch('start', x, y);
    await tab.touch('end', x, y);
  } else {
    await tab.mouse('move', x, y);
    await tab.mouse('down', x, y);
    await tab.mouse('up', x, y);
  }
  await tab.waitFor(() => window.footclinic.state().scene === 'Select_Charactor', null, 'the patients\' screen');
  if (!skipUnless('sound')) {
    // The touch let the sound start: the title's music plays through Web Audio.
    await tab.waitFor(() => Module.fcAudio.ctx.state === 'running' && !!Module.fcAudio.music?.source, null,
      'the music through a running audio context');
    assert.equal(await tab.eval(() => Module.fcAudio.music.path), '/assets/BG.mp3');
  }
  assert.deepEqual(await tab.eval(() => window.footclinic.bridge()), []);
  // A phone's browser tab goes full screen on that first touch.
  if (FIRST_INPUT === 'touch') {
    await tab.waitFor(() => document.fullscreenElement === document.documentElement, null, 'full screen');
  }
  assert.deepEqual(await tab.errors(), []);
  await session.close();
});

test('the back key on the title leaves the game, as the back button leaves a page', async () => {
  const session = await shared.engine.session(TABLET);
  const tab = await session.tab('about:blank');
  await tab.goto(shared.server.url + '?clock=manual');
  await tab.ready();
  assert.equal((await tab.eval(() => window.footclinic.state())).scene, 'HelloWorld');
  await tab.key('Escape');
  await tab.waitFor(() => location.href === 'about:blank', null, 'the page before the game');
  await session.close();
});

test('a hidden page stops the game and its music, and showing it goes on, as background and foreground do', async () => {
  const { session, tab } = await openPage(TABLET, '?clock=manual');
  const visible = (on) => tab.eval((on) => {
    Object.defineProperty(document, 'hidden', { value: !on, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: on ? 'visible' : 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, on);
  const node = () => tab.eval(() => window.footclinic.node('playButton'));
  await tab.eval(() => window.footclinic.advance(30));
  const before = await node();
  await visible(false);
  assert.equal(await tab.eval(() => Module.fcAudio.music.paused), true, 'the music pauses');
  await tab.eval(() => window.footclinic.advance(60));
  const hidden = await node();
  await visible(true);
  assert.equal(await tab.eval(() => Module.fcAudio.music.paused), false, 'the music goes on');
  await tab.eval(() => window.footclinic.advance(60));
  const shown = await node();
  assert.deepEqual(hidden, before, 'no frames run while hidden');
  assert.notDeepEqual(shown, before, 'the play button slides on once shown');
  const headless = playHeadless(PROGRAM, [['frames', 30], ['node', 'playButton'], ['background'], ['frames', 60],
    ['node', 'playButton'], ['foreground'], ['frames', 60], ['node', 'playButton']], { width: 600, height: 800 }, SHOTS);
  assert.deepEqual([before, hidden, shown], headless);
  assert.deepEqual(await tab.errors(), []);
  await session.close();
});

test('the page says so when the browser has no WebGL, and the whole page stays under 25 MB', async () => {
  const bytes = fs.readdirSync(PAGE).reduce((sum, f) => sum + fs.statSync(path.join(PAGE, f)).size, 0);
  assert.ok(bytes < 25 * 1024 * 1024, `the page is ${bytes} bytes`);
  const session = await shared.engine.session({ ...TABLET, noWebGl: true });
  try {
    const tab = await session.tab(shared.server.url);
    await tab.waitFor(() => window.footclinic.failed !== null, null, 'the page\'s failure');
    const message = await tab.eval(() => {
      const m = document.getElementById('message');
      const box = m.getBoundingClientRect();
      return { text: m.textContent, shown: box.width > 0 && box.height > 0 && getComputedStyle(m).visibility === 'visible' };
    });
    assert.match(message.text, /needs WebGL/);
    assert.ok(message.shown, 'the message is on view');
    // Told to a screen reader at once, and the game's canvas has a name to be read by.
    assert.deepEqual(await tab.eval(() => {
      const m = document.getElementById('message');
      const c = document.getElementById('canvas');
      return [m.getAttribute('role'), m.getAttribute('aria-live'), c.getAttribute('role'), c.getAttribute('aria-label')];
    }), ['alert', 'assertive', 'application', 'Foot Clinic, the game']);
    assert.deepEqual(await tab.errors(), []);
  } finally {
    await session.close();
  }
});

test('with scripts off the page says it needs them, instead of a loading bar that never fills', async () => {
  const session = await shared.engine.session({ ...TABLET, noScript: true });
  try {
    const tab = await session.tab(shared.server.url);
    // Read by the driver, not the page: the page's own scripts are off.
    const seen = await tab.eval(() => {
      const on = (id) => {
        const e = document.getElementById(id);
        const b = e.getBoundingClientRect();
        return getComputedStyle(e).display !== 'none' && b.width > 0 && b.height > 0 &&
          document.elementFromPoint(b.x + b.width / 2, b.y + b.height / 2)?.closest('#' + id) === e;
      };
      return { text: document.getElementById('noscript').textContent, noscript: on('noscript'), bar: on('bar') };
    });
    assert.match(seen.text, /needs JavaScript/);
    assert.deepEqual([seen.noscript, seen.bar], [true, false], 'the message on view, over the bar');
  } finally {
    await session.close();
  }
});

test('a resized page shows the screen on view whole between bars and lays the next one out for its shape', async () => {
  const { session, tab } = await openPage(TABLET, '?clock=manual&layout=stretch');
  await tab.eval(() => window.footclinic.advance(10));
  await tab.resize(360, 640);
  await tab.waitFor(() => document.getElementById('canvas').width === 360, null, 'a canvas 360 wide');
  // The title, laid out for 3:4, now sits between bars above and below.
  const pixels = await tab.eval(() => {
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
  const { answers, played } = await playInPage(tab, [...toPatients, ['screenshot', 'patients.png']], 'mouse', dir);
  const headless = playHeadless(PROGRAM, [['frames', 10], ...played], { width: 360, height: 640 }, dir,
    layoutArgs('stretch'));
  compareAnswers(answers, headless, 'resized');
  assert.equal((await tab.eval(() => window.footclinic.state())).scene, 'Select_Charactor');
  assert.deepEqual(await tab.errors(), []);
  await session.close();
});

test('in the stretch layout a landscape page and one narrower than any phone lay their screens out for their own shape, as headless does', async () => {
  // 375x1000 is 384 points across, a whole number: the page draws it pixel for pixel as headless.
  for (const size of [{ width: 800, height: 450 }, { width: 375, height: 1000 }]) {
    const { session, tab } = await openPage({ viewport: size, deviceScaleFactor: 1 }, '?clock=manual&layout=stretch');
    await tab.eval(() => window.footclinic.advance(10));
    assert.equal(await blackEdgePixels(tab), 0, `no bars at ${size.width}x${size.height}`);
    const dir = path.join(SHOTS, `stretch_${size.width}x${size.height}`);
    fs.mkdirSync(dir, { recursive: true });
    const toPatients = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 3));
    const { answers, played } = await playInPage(tab, [...toPatients, ['screenshot', 'patients.png']], 'mouse', dir);
    const headless = playHeadless(PROGRAM, [['frames', 10], ...played], size, dir, layoutArgs('stretch'));
    compareAnswers(answers, headless, `stretch ${size.width}x${size.height}`);
    assert.equal((await tab.eval(() => window.footclinic.state())).scene, 'Select_Charactor');
    assert.deepEqual(await tab.errors(), []);
    await session.close();
  }
});

test('in the fit layout a resized page is filled at once, at every shape, and taps still land', async () => {
  const { session, tab } = await openPage(TABLET, '?clock=manual');
  await tab.eval(() => window.footclinic.advance(10));
  for (const size of [{ width: 360, height: 780 }, { width: 800, height: 450 }, { width: 300, height: 700 }]) {
    await tab.resize(size.width, size.height);
    await tab.waitFor((w) => document.getElementById('canvas').width === w, size.width, `a canvas ${size.width} wide`);
    assert.equal(await blackEdgePixels(tab), 0, `no bars at ${size.width}x${size.height}`);
  }
  const dir = path.join(SHOTS, 'resized_fit');
  fs.mkdirSync(dir, { recursive: true });
  const toPatients = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 3));
  const { answers, played } = await playInPage(tab, [...toPatients, ['screenshot', 'patients.png']], 'mouse', dir);
  const headless = playHeadless(PROGRAM, [['frames', 10], ...played], { width: 300, height: 700 }, dir);
  compareAnswers(answers, headless, 'resized, fit');
  assert.equal((await tab.eval(() => window.footclinic.state())).scene, 'Select_Charactor');
  assert.deepEqual(await tab.errors(), []);
  await session.close();
});

test('a lost WebGL context comes back and the game is drawn again as before', async () => {
  const { session, tab } = await openPage(TABLET, '?clock=manual');
  const dir = path.join(SHOTS, 'context_loss');
  fs.mkdirSync(dir, { recursive: true });
  const toPatients = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 3));
  await tab.eval(() => {
    const canvas = document.getElementById('canvas');
    window.contextEvents = [];
    for (const e of ['webglcontextlost', 'webglcontextrestored']) canvas.addEventListener(e, () => window.contextEvents.push(e));
    window.loseContext = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await tab.waitFor(() => document.getElementById('canvas').getContext('webgl').isContextLost(), null, 'the context lost');
  // The game goes on while nothing can be drawn.
  const first = await playInPage(tab, toPatients.slice(0, 1), 'mouse', dir);
  await tab.eval(() => window.loseContext.restoreContext());
  await tab.waitFor(() => window.contextEvents.includes('webglcontextrestored'), null, 'the restored event');
  const rest = await playInPage(tab, [...toPatients.slice(1), ['screenshot', 'patients.png']], 'mouse', dir);
  const headless = playHeadless(PROGRAM, [...first.played, ...rest.played], { width: 600, height: 800 }, dir);
  compareAnswers(rest.answers, headless, 'context back');
  assert.deepEqual(await tab.errors(), []);
  await session.close();
});

test('a damaged save in localStorage reads as the desktop reads a damaged file', async () => {
  for (const [value, unlocked] of [['CH1_UNLOCK_3_KEY=1\nnot a line\n\u0001\u0002\n', 1], ['\u0000\u00ff garbage', 0], ['\u4e00\u4e8c', 0]]) {
    const session = await shared.engine.session({ ...PHONE, init: [seedSave(value)] });
    const tab = await session.tab(shared.server.url);
    await tab.ready();
    const state = await tab.eval(() => window.footclinic.state());
    assert.equal(state.scene, 'HelloWorld');
    assert.equal(state.CH1_UNLOCK_3, unlocked, JSON.stringify(value));
    const kept = await tab.eval(() => localStorage.getItem('footclinic/progress.txt.damaged'));
    assert.equal(kept !== null, true, 'the damaged value is kept beside it');
    assert.deepEqual(await tab.errors(), []);
    await session.close();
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
  const { session, tab } = await openPage(PHONE, '?clock=manual', { init: recordWakeLock });
  const toLevel = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 7));
  const { played } = await playInPage(tab, toLevel, FIRST_INPUT, SHOTS);
  assert.equal((await tab.eval(() => window.footclinic.state())).scene, 'Level_Screen_1');
  assert.deepEqual(await tab.eval(() => window.wakeLockLog), ['request screen']);
  await tab.back();
  await tab.eval((n) => window.footclinic.advance(n), framesFor(1.5));
  const afterBack = await tab.eval(() => window.footclinic.state());
  const headless = playHeadless(PROGRAM, [...played, ['key', 'back'], ['frames', framesFor(1.5)], ['state']],
    { width: 720, height: 1280 }, SHOTS);
  assert.notEqual(afterBack.scene, 'Level_Screen_1');
  assert.deepEqual(afterBack, headless.at(-1));
  assert.equal(new URL(await tab.url()).origin, new URL(shared.server.url).origin, 'still on the game\'s page');
  assert.deepEqual(await tab.eval(() => window.wakeLockLog), ['request screen', 'release']);
  assert.deepEqual(await tab.errors(), []);
  await session.close();
});

test('in a level on a tall phone the heads-up buttons keep to the top-left corner, inside the safe area', async () => {
  const { session, tab } = await openPage(TALL_PHONE, '?clock=manual');
  const toLevel = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 7));
  await playInPage(tab, toLevel, FIRST_INPUT, SHOTS);
  assert.equal((await tab.eval(() => window.footclinic.state())).scene, 'Level_Screen_1');
  const settings = () => tab.eval(() => {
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
  await tab.eval(() => {
    document.getElementById('safe-area').style.padding = '47px 0px 34px 12px';
    window.dispatchEvent(new Event('resize'));
    window.footclinic.advance(1);
  });
  p = await settings();
  near(p.x, 12 + 54 * k, 'from the safe left');
  near(p.y, 47 + 212 * k, 'from the safe top');
  // And a finger (or the mouse, where there is no touch) there opens the pop-up.
  const [x, y] = [Math.round(p.x), Math.round(p.y)];
  if (FIRST_INPUT === 'touch') {
    await tab.touch('start', x, y);
    await tab.touch('end', x, y);
  } else {
    await tab.mouseAt('tap', x, y);
  }
  await tab.eval((n) => window.footclinic.advance(n), framesFor(0.6));
  assert.equal((await tab.eval(() => window.footclinic.state())).settingsClosed, false);
  assert.deepEqual(await tab.errors(), []);
  await session.close();
});
