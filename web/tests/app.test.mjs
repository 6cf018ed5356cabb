// The page as a phone app: installable (manifest, icons, service worker), a new build's worker
// taking the old cache's place whole, the test hook's answers shaped as the headless program's, and
// a console kept quiet unless asked. (Offline play and a phone's screen filled to its edges: level
// 1 by touch in levels.test.mjs.)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { servePage } from './driver.mjs';
import { DEMO, PAGE, PHONE, PROGRAM, SHOTS, openPage, shared, skipUnless, useBrowser } from './common.mjs';
import { onePerFrame, parseScript, playHeadless, playInPage } from './script.mjs';

useBrowser();

// By touch where the engine has it, else by mouse.
const INPUT = skipUnless('touch') ? 'mouse' : 'touch';

// Until the page's cache names are `names`.
async function waitForCaches(tab, names) {
  await tab.waitFor((want) => caches.keys().then((now) => JSON.stringify(now) === want), JSON.stringify(names),
    `the caches ${names.join(', ')}`, 60000);
}

test('Chromium finds the manifest and the service worker with no installability errors', { skip: skipUnless('install') }, async () => {
  // Not a throwaway context: one of those cannot install anything ("in-incognito").
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'footclinic-profile-'));
  const session = await shared.engine.session({ ...PHONE, profile });
  try {
    const tab = await session.tab(shared.server.url);
    await tab.ready();
    await tab.eval(() => navigator.serviceWorker.ready.then(() => true));
    const page = tab.page;
    const cdp = await page.context().newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'Foot Clinic');
    assert.equal(data.display, 'standalone');
    assert.equal(data.orientation, 'portrait');
    assert.deepEqual(data.icons.map((i) => [i.sizes, i.purpose]),
      [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]);
    for (const icon of data.icons) {
      const png = fs.readFileSync(path.join(PAGE, icon.src));  // the header's size (IHDR)
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const worker = await tab.eval(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return { script: r.active.scriptURL, controlled: !!navigator.serviceWorker.controller, caches: await caches.keys() };
    });
    assert.equal(worker.script, shared.server.url + 'sw.js');
    assert.equal(worker.caches.length, 1);
    assert.match(worker.caches[0], /^footclinic-[0-9a-f]{16}$/);
  } finally {
    await session.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a first visit fetches each file once: the service worker keeps what the page fetched', async () => {
  const server = await servePage(PAGE);
  const session = await shared.engine.session(PHONE);
  try {
    const tab = await session.tab(server.url);
    await tab.ready();
    await tab.eval(() => navigator.serviceWorker.ready.then(() => true));
    const files = /const FILES = \[([^\]]*)\]/.exec(fs.readFileSync(path.join(PAGE, 'sw.js'), 'utf8'))[1]
      .split(',').map((f) => f.trim().replace(/^'(?:\.\/)?|'$/g, ''));
    await tab.waitFor(() => caches.keys().then((k) => k.length === 1), null, 'the worker\'s cache');
    const [name] = await tab.eval(() => caches.keys());
    assert.equal(await tab.eval((n) => caches.open(n).then((c) => c.keys()).then((k) => k.length), name),
      files.length, 'every file is in the cache');
    const sent = {};
    for (const r of server.requests.filter((r) => r.status === 200)) sent[r.path] = (sent[r.path] || 0) + 1;
    for (const f of files) assert.equal(sent['/' + f], 1, `/${f} came whole once (${JSON.stringify(server.requests)})`);
    assert.deepEqual(Object.entries(sent).filter(([, n]) => n > 1), [], 'nothing came twice');
    // The program came compressed, as the build made it, and was unpacked by the browser.
    const wasm = server.requests.find((r) => r.path === '/footclinic.wasm' && r.status === 200);
    assert.ok(['br', 'gzip'].includes(wasm.encoding), `footclinic.wasm came as ${wasm.encoding}`);
    assert.ok(wasm.bytes < fs.statSync(path.join(PAGE, 'footclinic.wasm')).size / 2, `${wasm.bytes} bytes on the wire`);
  } finally {
    await session.close();
    await server.close();
  }
});

test('a new build\'s service worker replaces the old cache as a whole', async () => {
  // A copy of the page, rebuilt in place: another page.js, and the worker of that build.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'footclinic-builds-'));
  fs.cpSync(PAGE, dir, { recursive: true });
  const server = await servePage(dir);
  const session = await shared.engine.session(PHONE);
  try {
    const tab = await session.tab(server.url);
    await tab.ready();
    await tab.eval(() => navigator.serviceWorker.ready.then(() => true));
    await tab.waitFor(() => caches.keys().then((k) => k.length === 1), null, 'the first build\'s cache');
    const [first] = await tab.eval(() => caches.keys());
    const sw = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
    const build = /const BUILD = '([0-9a-f]+)'/.exec(sw)[1];
    assert.equal(first, `footclinic-${build}`);
    fs.appendFileSync(path.join(dir, 'page.js'), '\nwindow.secondBuild = true;\n');
    fs.writeFileSync(path.join(dir, 'sw.js'), sw.replace(build, 'feedfacefeedface'));

    await tab.reload();
    await tab.ready();
    // The browser's look for a new worker, as a start makes it (Chromium holds such looks until it
    // has been up for about a minute, so this one may wait that long).
    await tab.eval(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true));
    await waitForCaches(tab, ['footclinic-feedfacefeedface']);
    const kept = await tab.eval(async () => {
      const cache = await caches.open('footclinic-feedfacefeedface');
      const js = await cache.match('page.js');
      return { page: js ? await js.text() : '', files: (await cache.keys()).length };
    });
    assert.match(kept.page, /window\.secondBuild = true/, 'the new cache holds the new build\'s page.js');
    assert.equal(kept.files, /const FILES = \[([^\]]*)\]/.exec(sw)[1].split(',').length, 'and every file');
    // Offline, the next start is all of the new build.
    await session.setOffline(true);
    await tab.reload();
    await tab.ready();
    assert.equal(await tab.eval(() => window.secondBuild), true);
  } finally {
    await session.close();
    await server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the test hook answers as the headless program: one object for a query, a line per node', async () => {
  const { session, tab } = await openPage(PHONE, '?clock=manual');
  await tab.eval(() => window.footclinic.advance(60));
  const answers = await tab.eval(() => [
    window.footclinic.query('state'), window.footclinic.query('store'), window.footclinic.query('node playButton'),
    window.footclinic.query('node playButton nosuchnode')]);
  assert.equal(Array.isArray(answers[0]), false);
  assert.equal(answers[0].scene, 'HelloWorld');
  assert.equal(Array.isArray(answers[3]), true);
  const headless = playHeadless(PROGRAM, [['frames', 60], ['state'], ['store'], ['node', 'playButton'],
    ['node', 'playButton', 'nosuchnode']], { width: 720, height: 1280 }, SHOTS);
  assert.deepEqual(answers, [headless[0], headless[1], headless[2], [headless[3], headless[4]]]);
  assert.deepEqual(await tab.errors(), []);
  await session.close();
});

test('the console stays quiet by default; ?verbose=1 shows the game\'s trace lines, as the headless log has them', async () => {
  // Title, patient, level selection (its advertisement call), level 1 to the close of its first plan.
  const script = onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8')).slice(0, 16));
  const said = {};
  let played;
  for (const query of ['?clock=manual', '?clock=manual&verbose=1']) {
    const { session, tab } = await openPage(PHONE, query);
    ({ played } = await playInPage(tab, script, INPUT, SHOTS));
    assert.equal((await tab.eval(() => window.footclinic.state())).scene, 'Level_Screen_1');
    // The browser's own lines (on screenshots; on a sound made ready before the first touch).
    said[query] = (await tab.lines()).filter((l) => !/GL Driver Message|AudioContext was not allowed to start/.test(l));
    assert.deepEqual(await tab.errors(), []);
    await session.close();
  }
  assert.deepEqual(said['?clock=manual'], [], 'nothing from the game on the console');
  const [{ log }] = playHeadless(PROGRAM, [...played, ['log']], { width: 720, height: 1280 }, SHOTS);
  assert.ok(log.includes('show admob interstitial') && log.some((l) => l.startsWith('x==>')), log.join('\n'));
  // The page's touches land on whole CSS pixels: the same points, give or take a float's last digits.
  const rounded = (lines) => lines.map((l) => l.replace(/-?\d+\.\d+/g, (v) => Number(v).toFixed(2)));
  assert.deepEqual(rounded(said['?clock=manual&verbose=1']), rounded(log));
});
