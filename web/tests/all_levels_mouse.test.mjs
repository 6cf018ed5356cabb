// Every level of the game in the page, by mouse at 3:4, against the headless program. A file of
// its own, so node's test runner plays it beside the other files.
import { test } from 'node:test';
import { TABLET, playAllLevels, useBrowser } from './common.mjs';

useBrowser();

test('mouse clicks at 3:4 play all six levels of patient 1 as the headless program does', async () => {
  await playAllLevels(TABLET, 'mouse', '3:4');
});
