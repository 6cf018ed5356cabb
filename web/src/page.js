// The page around the game: the loading bar, the message when the game cannot run, the packs of art
// fetched after the title, and the hook the browser tests use (window.footclinic). `?clock=manual`
// runs frames only when the hook asks; `?record=1` records the session for the headless program to
// replay.
(function () {
  'use strict';
  const cover = document.getElementById('cover');
  const message = document.getElementById('message');
  const fill = document.getElementById('fill');
  const started = performance.now();
  // Written in by the build: the packs ({ name, file, size, files }) in the order they come, and the
  // bytes of the program and of the title's files, all that comes before the title.
  const PACKS = @FOOTCLINIC_PACKS@;
  const TITLE_BYTES = @FOOTCLINIC_TITLE_BYTES@;

  function fail(text) {
    // Said at once by a screen reader, not when it next has a pause: the game will not come.
    message.setAttribute('role', 'alert');
    message.setAttribute('aria-live', 'assertive');
    message.textContent = text;
    document.getElementById('bar').style.display = 'none';
    cover.classList.remove('hidden');
    window.footclinic.failed = text;
  }

  // A short message over the game that neither stops it nor takes a touch.
  let noticeTimer = 0;
  function notice(text) {
    const box = document.getElementById('notice');
    box.textContent = text;
    box.classList.add('shown');
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => box.classList.remove('shown'), 6000);
    window.footclinic.notices.push(text);
  }

  let firstFrame;
  const firstFramePromise = new Promise((resolve) => { firstFrame = resolve; });

  // --- the loading bar: bytes received of the bytes the title needs --------------------------------
  const got = { wasm: 0, data: 0 };
  // The start's steps, in milliseconds from the page's start: the program compiled, the title's
  // files in, the program's main() begun, the title's first frame (bench.mjs reads them).
  const marks = {};
  const mark = (name) => { if (!(name in marks)) marks[name] = performance.now() - started; };
  function showProgress() {
    fill.style.width = Math.min(100, (100 * (got.wasm + got.data)) / TITLE_BYTES).toFixed(1) + '%';
  }
  // The response's body whole, telling its length so far as it comes.
  async function readCounting(body, heard) {
    const reader = body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      heard(length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  // --- the packs: the rest of the art, one after another once the title is up ----------------------
  // A screen needs its pack and the menus' before it; a level the menus' and the levels' shared one.
  const packs = new Map(PACKS.map((p) => [p.name, { ...p, got: 0, state: 'waiting' }]));
  const queue = PACKS.map((p) => p.name);
  const isLevel = (name) => /^level\d$/.test(name);
  function needs(part) {
    const i = PACKS.findIndex((p) => p.name === part);
    if (i < 0) return [];
    return PACKS.filter((p, j) => (isLevel(part) ? !isLevel(p.name) || j === i : j <= i)).map((p) => p.name);
  }
  let packsStarted = false;
  let fetching = false;
  let retryMs = 500;
  let allArrived;
  const allArrivedPromise = new Promise((resolve) => { allArrived = resolve; });
  // The game asks while it waits (eng::AssetArrival): what it waits for comes next.
  function packProgress(part) {
    const parts = needs(part);
    if (!parts.length) return 1;
    for (const name of [...parts].reverse()) {
      const i = queue.indexOf(name);
      if (i > 0) queue.unshift(...queue.splice(i, 1));
    }
    let have = 0, size = 0;
    for (const name of parts) {
      const p = packs.get(name);
      size += p.size;
      have += p.state === 'arrived' ? p.size : p.got;
    }
    return parts.every((name) => packs.get(name).state === 'arrived') ? 1 : Math.min(have / size, 0.999);
  }
  // Each file of a pack into the program's /assets: a little-endian length, the JSON index of that
  // many bytes ([[name, size], ...]), the files one after another.
  function unpack(pack, bytes) {
    if (bytes.length !== pack.size) throw new Error(`${pack.file} is not this build's (${bytes.length} bytes)`);
    const head = new DataView(bytes.buffer, bytes.byteOffset, 4).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + head)));
    let at = 4 + head;
    for (const [name, size] of index) {
      Module.FS.writeFile('/assets/' + name, bytes.subarray(at, at + size));
      at += size;
    }
  }
  async function fetchPacks() {
    if (fetching) return;
    const name = queue.shift();
    if (!name) {
      allArrived();
      keepOffline();
      return;
    }
    const pack = packs.get(name);
    fetching = true;
    pack.state = 'fetching';
    try {
      const response = await fetch(pack.file);
      if (!response.ok) throw new Error(`${pack.file}: ${response.status}`);
      unpack(pack, await readCounting(response.body, (n) => { pack.got = n; }));
      pack.state = 'arrived';
      retryMs = 500;
      Module.fcAudio?.arrived?.();  // the music, when it waited for its file
    } catch (e) {
      // Offline or cut off: the same pack again, a little later each time.
      pack.state = 'waiting';
      pack.got = 0;
      queue.unshift(name);
      fetching = false;
      if (/not this build's/.test(e.message)) {
        notice('A new version of Foot Clinic is out: reload the page to play on.');
        return;
      }
      setTimeout(fetchPacks, retryMs);
      retryMs = Math.min(retryMs * 2, 8000);
      return;
    }
    fetching = false;
    fetchPacks();
  }
  function startPacks() {
    if (packsStarted) return;
    packsStarted = true;
    fetchPacks();
  }

  window.footclinic = {
    loadStarted: started,
    // Resolves with the milliseconds from the page's start to the title's first frame.
    ready: firstFramePromise,
    // Resolves once every pack has arrived; packs() tells each one's state and bytes so far.
    arrived: allArrivedPromise,
    marks,
    packs() { return [...packs.values()].map(({ name, state, got, size }) => ({ name, state, got, size })); },
    failed: null,
    notices: [],
    // The headless program's answer as an object; `node A B...` answers a line per node, an array here.
    query(line) {
      const answers = Module.ccall('fc_query', 'string', ['number', 'string'], [Module.fcPage, line]).split('\n').map((l) => JSON.parse(l));
      return answers.length === 1 ? answers[0] : answers;
    },
    state() { return this.query('state'); },
    node(name) { return this.query('node ' + name); },
    store() { return this.query('store'); },
    bridge() { return Module.activity.take(); },
    // Runs FRAMES frames now and draws the screen (unless draw is false: the next look draws it).
    advance(frames, draw = true) { Module.ccall('fc_advance', null, ['number', 'number', 'number'], [Module.fcPage, frames, draw ? 1 : 0]); },
    draw() { Module.ccall('fc_draw', null, ['number'], [Module.fcPage]); },
    toPage(x, y) { return JSON.parse(Module.ccall('fc_to_page', 'string', ['number', 'number', 'number'], [Module.fcPage, x, y])); },
    toLayout(x, y) { return JSON.parse(Module.ccall('fc_to_layout', 'string', ['number', 'number', 'number'], [Module.fcPage, x, y])); },
    benchDraw(frames) { return JSON.parse(Module.ccall('fc_bench_draw', 'string', ['number', 'number'], [Module.fcPage, frames])); },
    // With ?record=1: the session so far as a headless script (footclinic --headless --script FILE).
    recording() { return Module.ccall('fc_recording', 'string', ['number'], [Module.fcPage]); },
  };

  const probe = document.createElement('canvas');
  let gl = null;
  try { gl = probe.getContext('webgl') || probe.getContext('experimental-webgl'); } catch (e) { gl = null; }
  if (!gl) {
    fail('Foot Clinic needs WebGL, which this browser has turned off or does not have. ' +
         'Try another browser, or turn on hardware acceleration in this one.');
    return;
  }
  const lose = gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();

  const params = new URLSearchParams(location.search);
  const record = params.get('record') === '1';
  if (record) {
    // A small link that saves the recording as a file, to send with a report of a fault.
    const link = document.createElement('a');
    link.id = 'record-link';
    link.textContent = 'save the session';
    link.download = 'footclinic-session.txt';
    link.href = '#';
    link.style.cssText = 'position:fixed;right:6px;bottom:6px;z-index:2;color:#fff;font:12px sans-serif;' +
      'background:rgba(0,0,0,0.5);padding:3px 6px;border-radius:4px;';
    link.addEventListener('click', () => {
      if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
      link.href = URL.createObjectURL(new Blob([window.footclinic.recording()], { type: 'text/plain' }));
    });
    document.body.appendChild(link);
  }
  window.Module = {
    canvas: document.getElementById('canvas'),
    manualClock: params.get('clock') === 'manual',
    // ?verbose=1: the game's trace lines (every touch, every ad call) on the console too.
    verbose: params.get('verbose') === '1',
    stretchLayout: params.get('layout') === 'stretch',
    record,
    print(text) { console.log(text); },
    printErr(text) { console.info(text); },
    setStatus(text) {
      const m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || '');
      if (m) { got.data = Number(m[1]); showProgress(); }
    },
    // The program fetched here, so that the bar counts its bytes too; compiled as it comes.
    instantiateWasm(imports, done) {
      fetch('footclinic.wasm').then((response) => {
        if (!response.ok) throw new Error('footclinic.wasm: ' + response.status);
        const [compile, count] = response.body.tee();
        readCounting(count, (n) => { got.wasm = n; showProgress(); }).catch(() => {});
        const wasm = new Response(compile, { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.instantiateStreaming ? WebAssembly.instantiateStreaming(wasm, imports)
          : wasm.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports));
      }).then((r) => { mark('compiled'); done(r.instance, r.module); },
        () => fail('Foot Clinic could not be loaded. Check the connection and reload the page.'));
      return {};
    },
    packProgress,
    showNotice: notice,
    showFailure(text) { fail('Foot Clinic could not start: ' + text + '.'); },
    monitorRunDependencies(left) { if (left === 0) mark('files'); },
    preRun: [() => mark('preRun')],
    onRuntimeInitialized() { mark('main'); },
    onFirstFrame() {
      mark('firstFrame');
      fill.style.width = '100%';
      cover.classList.add('hidden');
      firstFrame(performance.now() - started);
      startPacks();
    },
    onScene(name) { screenAwake(/^Level_Screen_\d/.test(name)); },
    onAbort(what) { fail('Foot Clinic stopped: ' + what); },
  };
  // --- the phone app -------------------------------------------------------------------------------
  // Installed, the page opens in a window of its own; in a tab the first touch asks for full screen.
  const standalone = () => ['standalone', 'fullscreen'].some((m) => matchMedia(`(display-mode: ${m})`).matches) ||
    navigator.standalone === true;
  Module.canvas.addEventListener('touchend', function first() {
    Module.canvas.removeEventListener('touchend', first);
    const root = document.documentElement;
    if (standalone() || document.fullscreenElement || !document.fullscreenEnabled || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation?.lock?.('portrait'))
      .catch(() => {});  // refused or not on this browser: the tab stays as it is
  }, { passive: true });

  // The screen stays on while a level is open, where the browser can keep it so; the browser drops
  // the lock when the page is hidden, so it is taken again when the page comes back.
  let inLevel = false;
  let wakeLock = null;
  let asking = false;
  function screenAwake(on) {
    inLevel = on;
    if (!on) {
      wakeLock?.release().catch(() => {});
      wakeLock = null;
      return;
    }
    if (wakeLock || asking || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    asking = true;
    navigator.wakeLock.request('screen').then((lock) => {
      asking = false;
      if (!inLevel) { lock.release().catch(() => {}); return; }
      wakeLock = lock;
      lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
    }, () => { asking = false; });
  }
  document.addEventListener('visibilitychange', () => { if (inLevel) screenAwake(true); });

  // After the first visit the page, the code and the assets are kept for offline play (sw.js). The
  // worker comes in once the game has all its files (the last pack in), so a new build never replaces
  // them mid-load, and what it keeps is what the page has just fetched.
  // A start from the kept files looks for a new build at once (offline the look fails, and the kept
  // build plays); the first visit's worker is still filling its cache, so that one does not look.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    const sw = navigator.serviceWorker;
    (sw.controller ? sw.getRegistration().then((r) => r?.update()) : sw.register('sw.js')).catch(() => {});
  }

  // Another tab saved: this one's copy follows, so its next save keeps what the other opened.
  window.addEventListener('storage', (e) => {
    if (e.key && e.key.startsWith('footclinic/') && Module.fcPage)
      Module.ccall('fc_storage_changed', null, ['number', 'string'], [Module.fcPage, e.key]);
  });
  const script = document.createElement('script');
  script.src = 'footclinic.js';
  script.onerror = () => fail('Foot Clinic could not be loaded. Check the connection and reload the page.');
  document.body.appendChild(script);
})();
