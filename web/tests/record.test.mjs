// A session recorded on the page (?record=1): played by touch on a phone, with a hidden page on the
// way, it comes from the page's link as a file that the headless program replays to the page's own
// answers (its state, every named node, the save).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { DEMO, ENGINE, PHONE, PROGRAM, SHOTS, openPage, skipUnless, useBrowser } from './common.mjs';
import { onePerFrame, parseScript, playInPage } from './script.mjs';

useBrowser();

// By touch where the engine has it, else by mouse.
const INPUT = skipUnless('touch') ? 'mouse' : 'touch';

async function setHidden(tab, hidden) {
  await tab.eval((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test(`a session recorded by ${INPUT} on the page replays headless to the page's own answers`, async () => {
  const { session, tab } = await openPage(PHONE, '?clock=manual&record=1');
  // Level 1's first step: the title, the patient, the level, both thorns.
  const demo = fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8');
  const [start, rest] = demo.split('# Step 2');
  const thorns = onePerFrame(parseScript(start));
  const secondThorn = thorns.findLastIndex((c) => c[0] === 'down');  // hidden between the two
  await playInPage(tab, thorns.slice(0, secondThorn), INPUT, SHOTS);
  await setHidden(tab, true);
  await tab.eval(() => window.footclinic.advance(30));
  await setHidden(tab, false);
  await playInPage(tab, thorns.slice(secondThorn), INPUT, SHOTS);
  await playInPage(tab, onePerFrame(parseScript('#' + rest.split('# Step 3')[0])), INPUT, SHOTS);

  // What a click on the link saves: the file it names, from the address the click gives it.
  await tab.click('#record-link');
  const saved = await tab.waitFor(() => {
    const link = document.getElementById('record-link');
    return link.href.startsWith('blob:') && fetch(link.href).then((r) => r.text()).then((text) => ({ name: link.download, text }));
  }, null, 'the link\'s file');
  assert.equal(saved.name, 'footclinic-session.txt');
  const file = path.join(SHOTS, `page-session-${ENGINE}.txt`);
  fs.writeFileSync(file, saved.text);
  const text = saved.text;
  assert.equal(text, await tab.eval(() => window.footclinic.recording()), 'the link gives the hook\'s script');
  assert.match(text, /^# footclinic session/);
  assert.match(text, /\nscreen 720x1280\n/);
  assert.match(text, /\nbackground\nforeground\n/);
  const expected = text.split('\n').filter((l) => l.startsWith('# page: ')).map((l) => l.slice('# page: '.length));
  assert.ok(expected.length > 3);
  assert.match(expected[0], /"scene":"Level_Screen_1"/);

  const run = spawnSync(PROGRAM, ['--headless', '--script', file], { encoding: 'utf8', maxBuffer: 64 << 20 });
  assert.equal(run.status, 0, run.stderr);
  assert.deepEqual(run.stdout.split('\n').filter((l) => l), expected);
  assert.deepEqual(await tab.errors(), []);
  await session.close();
});
