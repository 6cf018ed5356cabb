// Runs the browser test files with node's test runner in each engine (driver.mjs): every file once
// for each engine, levels.test.mjs once for each level, side by side as the cores allow. An engine
// whose browser is missing is skipped with the reason; what an engine cannot do is skipped test by
// test with the reason in CANNOT below, the one table of them. Exits non-zero when a file fails.
//   node tests/run.mjs [FILE...]   FOOTCLINIC_ENGINES: the engines (RUN_BY_DEFAULT below unless set)
//                                  FOOTCLINIC_TEST_JOBS: files at once (two for each core by default)
// For Firefox and WebKit it starts a sound server (PulseAudio with a null sink) for the run; each
// test process of theirs starts an X server of its own (driver.mjs).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// What an engine cannot do, and why: a test that needs it is skipped there, with this reason.
export const CANNOT = {
  touch: {
    webkit: 'WebKitGTK has no touch events (WebDriver\'s touch actions arrive as mouse events)',
  },
  install: {
    firefox: 'only Chromium tells whether the page is installable (its DevTools\' manifest errors)',
    webkit: 'only Chromium tells whether the page is installable (its DevTools\' manifest errors)',
  },
  slowNetwork: {
    firefox: 'only Chromium\'s DevTools slow the network down (WebDriver BiDi takes a page offline, no more)',
    webkit: 'only Chromium\'s DevTools slow the network down (WebDriver has nothing for it)',
  },
  twoTabsAtOnce: {
    firefox: 'the tab behind is hidden (even in a window of its own under the X server), and a hidden page\'s game ' +
      'stops: two tabs cannot both play at one moment',
  },
  // Not a skip: the levels' clicks there are mouse events made in the page, a look's worth at a time.
  quickRoundTrips: {
    webkit: 'each WebDriver command takes some 50 ms, too slow for a level\'s thousands of mouse moves',
  },
  sound: {
    firefox: () => !process.env.FOOTCLINIC_PULSE && 'no sound server for the run (apt-get install pulseaudio)',
    webkit: () => !process.env.FOOTCLINIC_PULSE && 'no sound server for the run (apt-get install pulseaudio)',
  },
};

// Why `engine` cannot do `what`, or null.
export function cannot(engine, what) {
  let why = CANNOT[what]?.[engine];
  if (typeof why === 'function') why = why();
  return why ? `${engine}: ${why}` : null;
}

const here = path.dirname(fileURLToPath(import.meta.url));
// The engines a run takes when FOOTCLINIC_ENGINES names none.
const RUN_BY_DEFAULT = ['chromium', 'firefox', 'webkit'];

async function startSound() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'footclinic-pulse-'));
  const socket = path.join(dir, 'native');
  const child = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
    '--disable-shm=yes', '--load=module-null-sink', `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  { env: { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir, XDG_CONFIG_HOME: dir }, stdio: ['ignore', 'ignore', 'pipe'] });
  let err = '';
  child.stderr.on('data', (d) => { err += d; });
  const ended = new Promise((r) => child.on('exit', r));
  for (let i = 0; i < 200 && !fs.existsSync(socket) && child.exitCode === null; ++i) await new Promise((r) => setTimeout(r, 50));
  if (!fs.existsSync(socket)) {
    child.kill();
    throw new Error(`the sound server never made its socket: ${err}`);
  }
  return { address: `unix:${socket}`, stop: async () => { child.kill(); await ended; fs.rmSync(dir, { recursive: true, force: true }); } };
}

async function main() {
  const { launchChromiumServer, missing } = await import('./driver.mjs');
  // Every *.test.mjs here, levels.test.mjs once for each level; the longest first, so that the last
  // to start are short ones (the seconds each took on two cores; a new file counts as short).
  const SECONDS = { 'level 4': 80, 'storage.test.mjs': 69, 'level 5': 57, 'level 1': 45, 'level 3': 45,
    'level 2': 40, 'arrival.test.mjs': 63, 'level 6': 34, 'page.test.mjs': 12, 'app.test.mjs': 10 };
  const FILES = [
    ...[1, 2, 3, 4, 5, 6].map((n) => ({ file: 'levels.test.mjs', env: { FOOTCLINIC_LEVELS: String(n) }, name: `level ${n}` })),
    ...fs.readdirSync(here).filter((f) => f.endsWith('.test.mjs') && f !== 'levels.test.mjs').sort().map((file) => ({ file })),
  ];
  const asked = process.argv.slice(2).map((f) => path.basename(f));
  const engines = (process.env.FOOTCLINIC_ENGINES || RUN_BY_DEFAULT.join(',')).split(',').filter(Boolean);
  const running = [];
  for (const engine of engines) {
    const why = missing(engine);
    if (why) console.log(`skipped: every test in ${engine}: ${why}`);
    else running.push(engine);
  }
  const jobs = running.flatMap((engine) => FILES.filter((j) => !asked.length || asked.includes(j.file))
    .map((j) => ({ ...j, engine })))
    .sort((a, b) => (SECONDS[b.name || b.file] || 0) - (SECONDS[a.name || a.file] || 0));
  const cores = os.availableParallelism ? os.availableParallelism() : os.cpus().length;
  // Much of a file's time is a round trip to its browser or the browser waiting for its next
  // frame: two go well on one core.
  const width = Math.min(jobs.length, Number(process.env.FOOTCLINIC_TEST_JOBS) || 2 * cores);

  const env = {};
  const stops = [];
  if (running.includes('chromium')) {
    const server = await launchChromiumServer();
    env.FOOTCLINIC_BROWSER = server.wsEndpoint();
    stops.push(() => server.close());
  }
  if (running.some((e) => e !== 'chromium')) {
    try {
      const sound = await startSound();
      env.FOOTCLINIC_PULSE = process.env.FOOTCLINIC_PULSE = sound.address;
      stops.push(sound.stop);
    } catch (e) {
      console.log(`no sound server: ${e.message}`);
    }
  }

  for (const engine of running) {
    for (const [what, by] of Object.entries(CANNOT)) {
      const why = cannot(engine, what);
      if (what === 'quickRoundTrips' && why) console.log(`levels by script-made mouse events: ${why}`);
      else if (why && by[engine]) console.log(`skipped where it needs ${what}: ${why}`);
    }
  }

  const started = Date.now();
  let failed = 0;
  let next = 0;
  const run = (job) => new Promise((resolve) => {
    const t0 = Date.now();
    const child = spawn(process.execPath, ['--test', path.join(here, job.file)], {
      env: { ...process.env, ...env, ...job.env, FOOTCLINIC_ENGINE: job.engine },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { out += d; });
    child.on('close', (code) => {
      const label = `${job.engine}: ${job.name ? `${job.file} (${job.name})` : job.file}`;
      const verdict = code === 0 ? 'passed' : `FAILED (exit ${code})`;
      process.stdout.write(`==== ${label}: ${verdict} in ${((Date.now() - t0) / 1000).toFixed(1)} s\n${out}\n`);
      if (code !== 0) ++failed;
      resolve();
    });
  });
  const worker = async () => {
    while (next < jobs.length) await run(jobs[next++]);
  };
  try {
    await Promise.all(Array.from({ length: width }, worker));
  } finally {
    for (const stop of stops) await stop();
  }
  console.log(`${jobs.length - failed} of ${jobs.length} browser test files passed in ` +
              `${((Date.now() - started) / 1000).toFixed(1)} s, ${width} at a time (${running.join(', ')})`);
  process.exit(failed ? 1 : 0);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) await main();
