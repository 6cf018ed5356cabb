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

  let firstFrame;
  const firstFramePromise = new Promise((resolve) => { firstFrame = resolve; });

  window.footclinic = {
    loadStarted: started,
    // Resolves with the milliseconds from the page's start to the title's first frame.
    ready: firstFramePromise,
    failed: null,
    query(line) {
      const text = Module.ccall('fc_query', 'string', ['string'], [line]);
      return text.split('\n').map((l) => JSON.parse(l));
    },
    state() { return this.query('state')[0]; },
    node(name) { return this.query('node ' + name)[0]; },
    store() { return this.query('store')[0]; },
    bridge() { return Module.activity.take(); },
    advance(frames) { Module.ccall('fc_advance', null, ['number'], [frames]); },
    draw() { Module.ccall('fc_draw', null, [], []); },
    toPage(x, y) { return JSON.parse(Module.ccall('fc_to_page', 'string', ['number', 'number'], [x, y])); },
    toLayout(x, y) { return JSON.parse(Module.ccall('fc_to_layout', 'string', ['number', 'number'], [x, y])); },
    benchDraw(frames) { return JSON.parse(Module.ccall('fc_bench_draw', 'string', ['number'], [frames])); },
    // With ?record=1: the session so far as a headless script (footclinic --headless --script FILE).
    recording() { return Module.ccall('fc_recording', 'string', [], []); },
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
    record,
    print(text) { console.log(text); },
    printErr(text) { console.info(text); },
    setStatus(text) {
      const m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    showFailure(text) { fail('Foot Clinic could not start: ' + text + '.'); },
    onFirstFrame() {
      fill.style.width = '100%';
      cover.classList.add('hidden');
      firstFrame(performance.now() - started);
    },
    onAbort(what) { fail('Foot Clinic stopped: ' + what); },
  };
  const script = document.createElement('script');
  script.src = 'footclinic.js';
  script.onerror = () => fail('Foot Clinic could not be loaded. Check the connection and reload the page.');
  document.body.appendChild(script);
})();
