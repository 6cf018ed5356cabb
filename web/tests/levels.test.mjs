// Each of the six levels played in the page by touch and by mouse at 3:4, from a save with that
// level open, against the headless program at the same moments. Level 1 by touch is played on a
// 390x844 phone in the fit layout, offline after one visit, with no black band at any edge, and
// the unlock it saves outlasts a reload; levels 2 to 6 by touch on a 9:16 phone in the stretch
// layout.
//   FOOTCLINIC_LEVELS  the levels to play (e.g. "2" or "1,3"; all six by default): run.mjs plays
//                      each in a process of its own, beside the other test files
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { MOUSE, PHONE, TABLET, TALL_PHONE, blackEdgePixels, layoutQuery, openPage, playLevel, saveFor, shared, skipUnless,
  useBrowser } from './common.mjs';

const LEVELS = (process.env.FOOTCLINIC_LEVELS || '1,2,3,4,5,6').split(',').map(Number);

useBrowser();

for (const n of LEVELS) {
  if (n === 1) {
    test('offline after one visit, touches on a 390x844 phone play level 1 in the fit layout as the headless program does, with no black band, and a reload keeps the unlock', { skip: skipUnless('touch') }, async () => {
      // The first visit, online, leaves the page, the program and the assets with the service worker.
      const { session, tab } = await openPage(TALL_PHONE);
      await tab.eval(() => navigator.serviceWorker.ready.then(() => true));
      await tab.waitFor(() => caches.keys().then((k) => k.length === 1), null, 'the worker\'s cache');
      await session.setOffline(true);
      await tab.goto(shared.server.url + '?clock=manual');
      await tab.ready();
      assert.ok(await tab.eval(() => !!navigator.serviceWorker.controller), 'the worker answers the page');
      assert.equal((await tab.eval(() => window.footclinic.state())).scene, 'HelloWorld');
      await playLevel(tab, 1, TALL_PHONE, 'touch', 'level1_touch');
      assert.equal(await tab.eval(() => document.getElementById('canvas').width), 1170);
      assert.equal(await blackEdgePixels(tab), 0, 'the level selection reaches every edge of the page');
      assert.deepEqual(await tab.eval(() => window.footclinic.bridge()), ['showInterstitial', 'showInterstitial']);
      await tab.reload();
      await tab.ready();
      const state = await tab.eval(() => window.footclinic.state());
      assert.equal(state.scene, 'HelloWorld');
      assert.equal(state.CH1_UNLOCK_2, 1, 'level 2 is still open after a reload');
      assert.deepEqual(await tab.eval(() => window.footclinic.store()), { store: { CH1_UNLOCK_2_KEY: 1 } });
      assert.deepEqual(await tab.errors(), []);
      await session.close();
    });
  } else {
    test(`touches on a 9:16 phone in the stretch layout play level ${n} to its end as the headless program does`, { skip: skipUnless('touch') }, async () => {
      const query = '?clock=manual' + layoutQuery('stretch');
      const { session, tab } = await openPage(PHONE, query, { save: saveFor(n) });
      await playLevel(tab, n, PHONE, 'touch', `level${n}_touch`, 'stretch');
      assert.deepEqual(await tab.errors(), []);
      await session.close();
    });
  }
  test(`mouse clicks at 3:4 play level ${n} to its end as the headless program does`, async () => {
    const { session, tab } = await openPage(TABLET, '?clock=manual', { save: saveFor(n) });
    await playLevel(tab, n, TABLET, MOUSE, `level${n}_mouse`);
    assert.deepEqual(await tab.errors(), []);
    await session.close();
  });
}
