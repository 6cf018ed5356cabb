// A session recorded on the page (?record=1): played by touch on a phone, with a hidden page on the
// way, it comes from the page's link as a file that the headless program replays to the page's own
// answers (its state, every named node, the save).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { DEMO, PHONE, PROGRAM, SHOTS, openPage, useBrowser } from './common.mjs';
import { onePerFrame, parseScript, playInPage } from './script.mjs';

useBrowser();

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a session recorded by touch on the page replays headless to the page\'s own answers', async () => {
  const { page, errors, context } = await openPage({ ...PHONE, acceptDownloads: true }, '?clock=manual&record=1');
  // Level 1's first step: the title, the patient, the level, both thorns.
  const demo = fs.readFileSync(path.join(DEMO, 'level1.txt'), 'utf8');
  const [start, rest] = demo.split('# Step 2');
  const thorns = onePerFrame(parseScript(start));
  const secondThorn = thorns.findLastIndex((c) => c[0] === 'down');  // hidden between the two
  await playInPage(page, thorns.slice(0, secondThorn), 'touch', SHOTS);
  await setHidden(page, true);
  await page.evaluate(() => window.footclinic.advance(30));
  await setHidden(page, false);
  await playInPage(page, thorns.slice(secondThorn), 'touch', SHOTS);
  await playInPage(page, onePerFrame(parseScript('#' + rest.split('# Step 3')[0])), 'touch', SHOTS);

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#record-link')]);
  const file = path.join(SHOTS, 'page-session.txt');
  await download.saveAs(file);
  const text = fs.readFileSync(file, 'utf8');
  assert.equal(text, await page.evaluate(() => window.footclinic.recording()), 'the link gives the hook\'s script');
  assert.match(text, /^# footclinic session/);
  assert.match(text, /\nscreen 720x1280\n/);
  assert.match(text, /\nbackground\nforeground\n/);
  const expected = text.split('\n').filter((l) => l.startsWith('# page: ')).map((l) => l.slice('# page: '.length));
  assert.ok(expected.length > 3);
  assert.match(expected[0], /"scene":"Level_Screen_1"/);

  const run = spawnSync(PROGRAM, ['--headless', '--script', file], { encoding: 'utf8', maxBuffer: 64 << 20 });
  assert.equal(run.status, 0, run.stderr);
  assert.deepEqual(run.stdout.split('\n').filter((l) => l), expected);
  assert.deepEqual(errors, []);
  await context.close();
});
