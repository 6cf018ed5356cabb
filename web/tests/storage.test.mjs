// The save in the page's localStorage under pressure: two tabs of the page saving into one store,
// the storage full when a level is finished, and a stored value too big to be a save.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { DEMO, MOUSE, SHOTS, TABLET, seedSave, shared, skipUnless, useBrowser } from './common.mjs';
import { framesFor, onePerFrame, parseScript, playInPage } from './script.mjs';

useBrowser();

const KEY = 'footclinic/progress.txt';

// Level 1's demo from the title to the level selection after the unlock, for patient 1 or 2.
function level1For(patient) {
  return onePerFrame(parseScript(fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8'))
    .filter((c) => c[0] !== 'screenshot')
    .map((c) => (patient === 2 && c[0] === 'tap' && c[1] === '187' && c[2] === '438' ? ['tap', '596', '467'] : c)));
}

async function openTab(session) {
  const tab = await session.tab(shared.server.url + '?clock=manual');
  await tab.ready();
  // All the art before a level is played (the levels' packs come after the title).
  await tab.eval(() => Promise.resolve(window.footclinic.arrived).then(() => true));
  return tab;
}

async function play(tab, commands) {
  await tab.front();  // a tab behind gets no frames, and so no input
  const dir = path.join(SHOTS, 'storage');
  fs.mkdirSync(dir, { recursive: true });
  return (await playInPage(tab, commands, MOUSE, dir)).answers;
}

const state = (tab) => tab.eval(() => window.footclinic.state());
const stored = (tab) => tab.eval((k) => localStorage.getItem(k), KEY);

test('two tabs that started together each keep the level the other opened', async () => {
  const session = await shared.engine.session(TABLET);
  const one = await openTab(session);
  const two = await openTab(session);
  await play(one, level1For(1));
  await play(two, level1For(2));
  // A tab writes its save when its turn at the tabs' lock comes, a moment after the unlock.
  await one.waitFor((k) => /CH2_UNLOCK_2_KEY=1/.test(localStorage.getItem(k) || ''), KEY,
    'the second tab\'s unlock in the shared save', 30000);
  assert.match(await stored(one), /CH1_UNLOCK_2_KEY=1/, 'the first tab\'s unlock survives the second\'s save');
  assert.match(await stored(one), /CH2_UNLOCK_2_KEY=1/);
  assert.deepEqual(await two.eval(() => window.footclinic.store()),
    { store: { CH1_UNLOCK_2_KEY: 1, CH2_UNLOCK_2_KEY: 1 } });

  // The first tab, still running, shows patient 2's level 2 open when it next shows the levels.
  await one.front();
  await one.key('Escape');
  await play(one, [['frames', framesFor(1.5)], ['tap', '596', '467'], ['frames', framesFor(1.0)]]);
  const s = await state(one);
  assert.equal(s.scene, 'Level_Screen');
  assert.equal(s.CH2_UNLOCK_2, 1);
  assert.equal(s.CH1_UNLOCK_2, 1);
  assert.deepEqual(await one.errors(), []);
  assert.deepEqual(await two.errors(), []);
  await session.close();
});

// Until `check` answers true, looked at again each 50 ms; after `seconds`, a failure naming `what`.
async function until(check, what, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) assert.fail(`${what} never came in ${seconds} s`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

test('two tabs that complete a level in the same millisecond both keep their unlock', { skip: skipUnless('twoTabsAtOnce') }, async () => {
  const session = await shared.engine.session(TABLET);
  const one = await openTab(session);
  const two = await openTab(session);
  // Each up to its level-complete button, which saves the next level open.
  const upToTheButton = (patient) => {
    const all = level1For(patient);
    const last = all.findLastIndex((c) => c[0] === 'tap' && c[1] === '384' && c[2] === '410');
    return all.slice(0, last);
  };
  await play(one, upToTheButton(1));
  await play(two, upToTheButton(2));
  // Both tabs press it at one moment of the shared clock (set up in each, then waited for: a
  // WebDriver runs one script at a time).
  const at = Date.now() + 1500;
  for (const tab of [one, two]) {
    await tab.eval((when) => {
      const p = window.footclinic.toPage(384, 410);
      const canvas = document.getElementById('canvas');
      const r = canvas.getBoundingClientRect();
      const init = { bubbles: true, clientX: r.left + p.x, clientY: r.top + p.y, button: 0 };
      setTimeout(() => {
        canvas.dispatchEvent(new MouseEvent('mousedown', { ...init, buttons: 1 }));
        window.dispatchEvent(new MouseEvent('mouseup', init));
        window.pressedAt = Date.now();
      }, when - Date.now());
    }, at);
  }
  for (const tab of [one, two]) await tab.waitFor(() => !!window.pressedAt, null, 'the press');
  for (const tab of [one, two]) await tab.eval(() => window.footclinic.advance(60, false));
  for (const key of ['CH1_UNLOCK_2_KEY', 'CH2_UNLOCK_2_KEY']) {
    await until(async () => new RegExp(`${key}=1`).test(await stored(one) || ''),
      `the stored save with ${key}=1 (it holds ${JSON.stringify(await stored(one))})`);
  }
  const both = { store: { CH1_UNLOCK_2_KEY: 1, CH2_UNLOCK_2_KEY: 1 } };
  for (const tab of [one, two]) {
    await until(async () => JSON.stringify(await tab.eval(() => window.footclinic.store())) === JSON.stringify(both),
      'both unlocks in each tab\'s save file');
  }
  await two.reload();
  await two.ready();
  const s = await state(two);
  assert.equal(s.CH1_UNLOCK_2, 1);
  assert.equal(s.CH2_UNLOCK_2, 1);
  assert.deepEqual(await one.errors(), []);
  assert.deepEqual(await two.errors(), []);
  await session.close();
});

test('a save into full storage is reported and shown, and the next save tries again', async () => {
  const session = await shared.engine.session(TABLET);
  const tab = await openTab(session);
  // Everything the origin may keep, taken by other values.
  const filled = await tab.eval(() => {
    let n = 0;
    for (let size = 1 << 20; size >= 1; size = Math.floor(size / 2)) {
      for (;;) {
        try { localStorage.setItem('filler/' + n, 'x'.repeat(size)); ++n; } catch (e) { break; }
      }
    }
    return n;
  });
  assert.ok(filled > 0);
  await play(tab, level1For(1));
  // Stored in the tab's turn at the tabs' lock: the refusal comes when that turn does.
  let answer;
  await until(async () => (answer = await tab.eval(() => window.footclinic.store())).error,
    'the save\'s refusal in the store answer');
  assert.match(answer.error, /cannot save: .*storage is full/, JSON.stringify(answer));
  const notices = await tab.eval(() => window.footclinic.notices);
  assert.equal(notices.length, 1);
  assert.match(notices[0], /could not be saved/);
  assert.equal(await tab.eval(() => document.getElementById('notice').classList.contains('shown')), true);
  assert.equal((await state(tab)).scene, 'Level_Screen', 'the game goes on');

  await tab.eval(() => { for (const k of Object.keys(localStorage)) if (k.startsWith('filler/')) localStorage.removeItem(k); });
  await tab.reload();
  await tab.ready();
  await tab.eval(() => Promise.resolve(window.footclinic.arrived).then(() => true));
  await play(tab, level1For(1));
  assert.deepEqual(await tab.eval(() => window.footclinic.store()), { store: { CH1_UNLOCK_2_KEY: 1 } });
  await tab.reload();
  await tab.ready();
  assert.equal((await state(tab)).CH1_UNLOCK_2, 1, 'kept over a reload');
  await session.close();
});

// Too big to be a save: kept aside whole when the browser has room for it twice; else its first part
// is kept, saying it was cut, and the progress is saved all the same.
for (const { name, lines } of [{ name: 'kept whole', lines: 60000 }, { name: 'too big to keep twice', lines: 160000 }]) {
  test(`a stored value over the size limit is kept aside and the save goes on (${name})`, async () => {
    const big = 'CH1_UNLOCK_3_KEY=1\n'.repeat(lines);
    const session = await shared.engine.session({ ...TABLET, init: [seedSave(big, KEY)] });
    const tab = await openTab(session);
    assert.equal((await state(tab)).CH1_UNLOCK_3, 0, 'too big to be read');
    await play(tab, level1For(1));
    assert.deepEqual(await tab.eval(() => window.footclinic.store()), { store: { CH1_UNLOCK_2_KEY: 1 } });
    await tab.reload();
    await tab.ready();
    assert.equal((await state(tab)).CH1_UNLOCK_2, 1, 'the save after it is kept');
    const copy = await tab.eval((k) => localStorage.getItem(k + '.damaged'), KEY);
    if (lines === 60000) {
      assert.equal(copy, big, 'the big value is kept whole');
    } else {
      assert.ok(copy && copy.length < 70000, `a bounded part is kept (${copy && copy.length} characters)`);
      assert.ok(big.startsWith(copy.slice(0, 65536)), 'the first part, as it was');
      assert.match(copy, new RegExp(`\\n# cut: the first 65536 of ${big.length} bytes are kept;[^\\n]*\\n$`));
    }
    assert.deepEqual(await tab.errors(), []);
    await session.close();
  });
}
