// Every level of the game in the page, by touch on a 9:16 phone in the stretch layout, against the
// headless program. A file of its own, so node's test runner plays it beside the other files.
import { test } from 'node:test';
import { PHONE, playAllLevels, useBrowser } from './common.mjs';

useBrowser();

test('touches on a 9:16 phone play all six levels of patient 1 as the headless program does', async () => {
  await playAllLevels(PHONE, 'touch', 'phone', 'stretch');
});
