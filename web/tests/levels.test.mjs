// Each of the six levels played in the page by touch and by mouse at 3:4, from a save with that
// level open, against the headless program at the same moments. Level 1 by touch is played on a
// 390x844 phone in the fit layout, offline after one visit, with no black band at any edge, and
// the unlock it saves outlasts a reload; levels 2 to 6 by touch on a 9:16 phone in the stretch
// layout.
//   FOOTCLINIC_LEVELS  the levels to play (e.g. "2" or "1,3"; all six by default): run.mjs plays
//                      each in a process of its own, beside the other test files
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PHONE, TABLET, TALL_PHONE, blackEdgePixels, layoutQuery, openPage, playLevel, saveFor, shared, useBrowser }
  from './common.mjs';

const LEVELS = (process.env.FOOTCLINIC_LEVELS || '1,2,3,4,5,6').split(',').map(Number);

useBrowser();

for (const n of LEVELS) {
  if (n === 1) {
    test('offline after one visit, touches on a 390x844 phone play level 1 in the fit layout as the headless program does, with no black band, and a reload keeps the unlock', async () => {
      // The first visit, online, leaves the page, the program and the assets with the service worker.
      const { page, errors, context } = await openPage(TALL_PHONE);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await context.setOffline(true);
      await page.goto(shared.server.url + '?clock=manual');
      await page.evaluate(() => window.footclinic.ready);
      assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the worker answers the page');
      assert.equal((await page.evaluate(() => window.footclinic.state())).scene, 'HelloWorld');
      await playLevel(page, 1, TALL_PHONE, 'touch', 'level1_touch');
      assert.equal(await page.evaluate(() => document.getElementById('canvas').width), 1170);
      assert.equal(await blackEdgePixels(page), 0, 'the level selection reaches every edge of the page');
      assert.deepEqual(await page.evaluate(() => window.footclinic.bridge()), ['showInterstitial', 'showInterstitial']);
      await page.reload();
      await page.evaluate(() => window.footclinic.ready);
      const state = await page.evaluate(() => window.footclinic.state());
      assert.equal(state.scene, 'HelloWorld');
      assert.equal(state.CH1_UNLOCK_2, 1, 'level 2 is still open after a reload');
      assert.deepEqual(await page.evaluate(() => window.footclinic.store()), { store: { CH1_UNLOCK_2_KEY: 1 } });
      assert.deepEqual(errors, []);
      await context.close();
    });
  } else {
    test(`touches on a 9:16 phone in the stretch layout play level ${n} to its end as the headless program does`, async () => {
      const query = '?clock=manual' + layoutQuery('stretch');
      const { page, errors, context } = await openPage(PHONE, query, { save: saveFor(n) });
      await playLevel(page, n, PHONE, 'touch', `level${n}_touch`, 'stretch');
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
  test(`mouse clicks at 3:4 play level ${n} to its end as the headless program does`, async () => {
    const { page, errors, context } = await openPage(TABLET, '?clock=manual', { save: saveFor(n) });
    await playLevel(page, n, TABLET, 'mouse', `level${n}_mouse`);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
