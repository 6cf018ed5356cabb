// Each of the six levels played in the page by touch on a 9:16 phone and by mouse at 3:4, from a
// save with that level open, against the headless program at the same moments. Level 1 by touch
// is played offline after one visit, and the unlock it saves outlasts a reload.
//   FOOTCLINIC_LEVELS  the levels to play (e.g. "2" or "1,3"; all six by default): run.mjs plays
//                      each in a process of its own, beside the other test files
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PHONE, TABLET, openPage, playLevel, saveFor, shared, useBrowser } from './common.mjs';

const LEVELS = (process.env.FOOTCLINIC_LEVELS || '1,2,3,4,5,6').split(',').map(Number);

useBrowser();

for (const n of LEVELS) {
  if (n === 1) {
    test('offline after one visit, touches on a 9:16 phone play level 1 to the unlock as the headless program does, and a reload keeps it', async () => {
      // The first visit, online, leaves the page, the program and the assets with the service worker.
      const { page, errors, context } = await openPage(PHONE);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await context.setOffline(true);
      await page.goto(shared.server.url + '?clock=manual');
      await page.evaluate(() => window.footclinic.ready);
      assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the worker answers the page');
      assert.equal((await page.evaluate(() => window.footclinic.state())).scene, 'HelloWorld');
      await playLevel(page, 1, PHONE, 'touch', 'level1_touch');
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
    test(`touches on a 9:16 phone play level ${n} to its end as the headless program does`, async () => {
      const { page, errors, context } = await openPage(PHONE, '?clock=manual', { save: saveFor(n) });
      await playLevel(page, n, PHONE, 'touch', `level${n}_touch`);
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
