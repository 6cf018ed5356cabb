// Runs the browser test files with node's test runner against one Chromium: it is started once
// here, each file reaches it at FOOTCLINIC_BROWSER, and the files run side by side as the cores
// allow (levels.test.mjs once for each level). Exits non-zero when a file fails.
//   node tests/run.mjs [FILE...]   FOOTCLINIC_TEST_JOBS: files at once (the cores by default, at least 2)
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowserServer } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// Every *.test.mjs here, levels.test.mjs once for each level; the longest first, so that the last
// to start are short ones (the seconds each took on two cores; a new file counts as short).
const SECONDS = { 'level 4': 80, 'storage.test.mjs': 69, 'level 5': 57, 'level 1': 45, 'level 3': 45,
  'level 2': 40, 'arrival.test.mjs': 63, 'level 6': 34, 'page.test.mjs': 12, 'app.test.mjs': 10 };
const ALL = [
  ...[1, 2, 3, 4, 5, 6].map((n) => ({ file: 'levels.test.mjs', env: { FOOTCLINIC_LEVELS: String(n) }, name: `level ${n}` })),
  ...fs.readdirSync(here).filter((f) => f.endsWith('.test.mjs') && f !== 'levels.test.mjs').sort().map((file) => ({ file })),
].sort((a, b) => (SECONDS[b.name || b.file] || 0) - (SECONDS[a.name || a.file] || 0));
const asked = process.argv.slice(2).map((f) => path.basename(f));
const jobs = asked.length ? ALL.filter((j) => asked.includes(j.file)) : ALL;
const cores = os.availableParallelism ? os.availableParallelism() : os.cpus().length;
// Much of a file's time is the browser waiting for its next frame: two go well on one core.
const width = Number(process.env.FOOTCLINIC_TEST_JOBS) || Math.max(2, cores);

const server = await launchBrowserServer();
const started = Date.now();
let failed = 0;
let next = 0;

function run(job) {
  return new Promise((resolve) => {
    const t0 = Date.now();
    const child = spawn(process.execPath, ['--test', path.join(here, job.file)], {
      env: { ...process.env, ...job.env, FOOTCLINIC_BROWSER: server.wsEndpoint() },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { out += d; });
    child.on('close', (code) => {
      const label = job.name ? `${job.file} (${job.name})` : job.file;
      const verdict = code === 0 ? 'passed' : `FAILED (exit ${code})`;
      process.stdout.write(`==== ${label}: ${verdict} in ${((Date.now() - t0) / 1000).toFixed(1)} s\n${out}\n`);
      if (code !== 0) ++failed;
      resolve();
    });
  });
}

async function worker() {
  while (next < jobs.length) await run(jobs[next++]);
}

try {
  await Promise.all(Array.from({ length: Math.min(width, jobs.length) }, worker));
} finally {
  await server.close();
}
console.log(`${jobs.length - failed} of ${jobs.length} browser test files passed in ` +
            `${((Date.now() - started) / 1000).toFixed(1)} s, ${Math.min(width, jobs.length)} at a time`);
process.exit(failed ? 1 : 0);
