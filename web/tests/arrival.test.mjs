// A phone's first visit on a slow network: the title comes with only its own files, the rest of the
// art arrives in packs behind it (the patient choice, the menus, what the levels share, each level),
// every file comes whole once, a level tapped before its files are there shows the arrival ring
// and opens when they come, and after that one visit every level plays offline.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servePage } from './driver.mjs';
import { PAGE, PHONE, SHOTS, TALL_PHONE, playLevel, saveFor, seedSave, shared, skipUnless, useBrowser } from './common.mjs';
import { onePerFrame, parseScript, playInPage } from './script.mjs';

useBrowser();

// A phone's network as tests of pages assume it: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip.
const SLOW = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

// Chromium alone (the runner's table): its DevTools slow the network down.
async function slowVisit(server, options, query = '', save = null) {
  const session = await shared.engine.session({ ...options, init: save ? [seedSave(save)] : [] });
  const tab = await session.tab();
  const page = tab.page;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW);
  await page.goto(server.url + query, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.footclinic, null, { polling: 50 });
  await page.evaluate(() => window.footclinic.ready);
  return { context: session, page, errors: tab.said.errors, tab };
}

const states = (page) => page.evaluate(() => Object.fromEntries(window.footclinic.packs().map((p) => [p.name, p.state])));

async function until(page, what, fn, arg, timeout = 120000) {
  await page.waitForFunction(fn, arg, { polling: 100, timeout }).catch(() => assert.fail(`${what} never came`));
}

test('a slow first visit brings the title with its own files only, plays level 1 while later levels still arrive, and fetches each file once', { skip: skipUnless('slowNetwork') }, async () => {
  const server = await servePage(PAGE);
  const { context, page, errors, tab } = await slowVisit(server, TALL_PHONE, '?clock=manual');
  try {
    const atTitle = await states(page);
    assert.equal((await page.evaluate(() => window.footclinic.state())).scene, 'HelloWorld');
    assert.ok(Object.values(atTitle).every((s) => s !== 'arrived'), `no pack before the title: ${JSON.stringify(atTitle)}`);
    // The packs are asked for once the title is up; all else came before it.
    const bytes = server.requests.filter((r) => !r.path.endsWith('.pack')).reduce((n, r) => n + r.bytes, 0);
    assert.ok(bytes < 450 * 1024, `${bytes} bytes on the wire before the title`);

    await until(page, 'level 1\'s files', () => window.footclinic.packs().find((p) => p.name === 'level1').state === 'arrived');
    const atLevel1 = await states(page);
    assert.notEqual(atLevel1.level6, 'arrived', 'level 6 is still on its way as level 1 begins');
    await playLevel(tab, 1, TALL_PHONE, 'touch', 'slow_level1');

    await page.evaluate(() => window.footclinic.arrived);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The page was opened at /?clock=manual, another address than the / the worker keeps: that one
    // small page comes twice here (app.test.mjs counts a visit at / itself).
    const sent = {};
    for (const r of server.requests.filter((r) => r.status === 200 && r.path !== '/')) sent[r.path] = (sent[r.path] || 0) + 1;
    assert.deepEqual(Object.entries(sent).filter(([, n]) => n > 1), [], 'nothing came whole twice');
    for (const p of ['/footclinic.data', '/patients.pack', '/menus.pack', '/levels.pack', '/level6.pack'])
      assert.equal(sent[p], 1, `${p} came once`);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.close();
  }
});

test('a level tapped before its files arrive shows the arrival ring, comes ahead of the others and opens when it is there', { skip: skipUnless('slowNetwork') }, async () => {
  const server = await servePage(PAGE);
  const { context, page, errors } = await slowVisit(server, PHONE, '', saveFor(6));
  try {
    const tap = async (x, y) => {
      const p = await page.evaluate(([a, b]) => window.footclinic.toPage(a, b), [x, y]);
      await page.touchscreen.tap(p.x, p.y);
    };
    await until(page, 'the play button in place', () => Math.abs(window.footclinic.node('playButton').x - 455.88) < 0.01);
    await tap(455.88, 293.36);
    await until(page, 'the patient choice', () => window.footclinic.state().scene === 'Select_Charactor' &&
      Math.abs(window.footclinic.node('character1Sprite').x - 187) < 0.01);
    await tap(187, 438);
    // Home has slid in: the fade to the map is over and its buttons take touches.
    await until(page, 'the level map', () => window.footclinic.state().scene === 'Level_Screen' &&
      Math.abs(window.footclinic.node('homeSprite').x - 65) < 0.01);
    assert.notEqual((await states(page)).level6, 'arrived');
    await tap(496.81, 743.62);
    await until(page, 'the arrival ring', () => window.footclinic.node('arrivalRing').visible === true, null, 10000);
    const ring = await page.evaluate(() => [window.footclinic.node('arrivalRing'), window.footclinic.node('levelButton6')]);
    assert.ok(Math.abs(ring[0].x - ring[1].x) < 0.01 && Math.abs(ring[0].y - ring[1].y) < 0.01, 'around level 6\'s button');
    assert.equal((await page.evaluate(() => window.footclinic.state())).scene, 'Level_Screen', 'the map stays');
    await until(page, 'level 6', () => window.footclinic.state().scene === 'Level_Screen_6');
    const at = await states(page);
    assert.equal(at.level6, 'arrived');
    assert.notEqual(at.level5, 'arrived', 'level 6 came ahead of the levels before it');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.close();
  }
});

test('after one visit every level opens offline, its files from the worker\'s cache', async () => {
  const save = [2, 3, 4, 5, 6].map((n) => `CH1_UNLOCK_${n}_KEY=1\n`).join('');
  const session = await shared.engine.session({ ...PHONE, init: [seedSave(save)] });
  try {
    const page = await session.tab(shared.server.url);
    await page.ready();
    await page.eval(() => Promise.resolve(window.footclinic.arrived).then(() => true));
    await page.eval(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitFor(() => caches.keys().then((k) => k.length === 1), null, 'the worker\'s cache');
    await session.setOffline(true);
    const buttons = [null, [252.22, 50.76], [514.78, 179.55], [219.27, 336.29], [507.80, 487.04], [265.19, 616.83],
      [496.81, 743.62]];
    for (let n = 1; n <= 6; ++n) {
      await page.goto(shared.server.url + '?clock=manual');
      await page.ready();
      await page.eval(() => Promise.resolve(window.footclinic.arrived).then(() => true));
      const script = onePerFrame(parseScript(`wait 2.2\ntap 455.88 293.36\nwait 2.3\ntap 187 438\nwait 0.7\n` +
        `tap ${buttons[n].join(' ')}\nwait 1.0\nstate\n`));
      const { answers } = await playInPage(page, script, skipUnless('touch') ? 'mouse' : 'touch', SHOTS);
      assert.equal(answers.at(-1).scene, `Level_Screen_${n}`, `level ${n} opens offline`);
    }
  } finally {
    await session.close();
  }
});
