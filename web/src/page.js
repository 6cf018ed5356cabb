// The page around the game: the loading bar, the message when the game cannot run, and the hook the
// browser tests use (window.footclinic). `?clock=manual` runs frames only when the hook asks;
// `?record=1` records the session for the headless program to replay.
(function () {
  'use strict';
  const cover = document.getElementById('cover');
  const message = document.getElementById('message');
  const fill = document.getElementById('fill');
  const started = performance.now();

  function fail(text) {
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

  window.footclinic = {
    loadStarted: started,
    // Resolves with the milliseconds from the page's start to the title's first frame.
    ready: firstFramePromise,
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
      if (m && Number(m[2]) > 0) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    showNotice: notice,
    showFailure(text) { fail('Foot Clinic could not start: ' + text + '.'); },
    onFirstFrame() {
      fill.style.width = '100%';
      cover.classList.add('hidden');
      firstFrame(performance.now() - started);
      keepOffline();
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
  // worker comes in once the game has all its files, so a new build never replaces them mid-load.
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
