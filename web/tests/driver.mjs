// The browsers the page is tested in, behind one small interface: a session (a profile of its own,
// with a viewport and density, scripts that run before the page's own, offline or not) holds tabs,
// and a tab runs scripts in the page, sends touches, mouse and keys, resizes and tells what the
// console said. Three backends, each from Debian's own browser:
//   chromium  playwright-core on Chromium, headless
//   firefox   puppeteer-core on Firefox ESR over WebDriver BiDi, with a window under an X server
//   webkit    selenium-webdriver on WebKitGTK's WebDriver, with webkit_browser.py as the browser
//   FOOTCLINIC_ENGINE       the engine of this process (chromium by default)
//   FOOTCLINIC_BROWSER      the shared Chromium's address (run.mjs starts it)
//   FOOTCLINIC_PULSE        the sound server's address for Firefox and WebKit (run.mjs starts it)
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../tools/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const ENGINE = process.env.FOOTCLINIC_ENGINE || 'chromium';
export const ENGINES = ['chromium', 'firefox', 'webkit'];

function onPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  return null;
}

// The chromium on PATH, or FOOTCLINIC_CHROMIUM.
export function findChromium() {
  const set = process.env.FOOTCLINIC_CHROMIUM;
  if (set) return fs.existsSync(set) ? set : null;
  return onPath(['chromium', 'chromium-browser']);
}

// Why an engine cannot run on this machine (a missing browser or tool), or null when it can.
export function missing(engine) {
  if (engine === 'chromium') return findChromium() ? null : 'no chromium on the PATH (apt-get install chromium)';
  if (!onPath(['Xvfb'])) return 'no Xvfb for its window (apt-get install xvfb)';
  if (engine === 'firefox') return onPath(['firefox-esr']) ? null : 'no firefox-esr on the PATH (apt-get install firefox-esr)';
  if (!onPath(['WebKitWebDriver'])) return 'no WebKitWebDriver on the PATH (apt-get install webkit2gtk-driver)';
  const gi = spawnSync('/usr/bin/python3', ['-c', 'import gi; gi.require_version("WebKit2", "4.1")']);
  return gi.status === 0 ? null : 'no WebKitGTK for Python (apt-get install python3-gi gir1.2-webkit2-4.1)';
}

// --- the page's server -----------------------------------------------------------------------------
// Every server of this process: WebKit's WebDriver cannot take a browser offline, so there the
// servers themselves stop answering.
const servers = new Set();

// The page's server; `requests` lists its answers ({ path, status, encoding, bytes, at }) in order.
export async function servePage(dir) {
  const requests = [];
  const server = await serve(dir, 0, { onRequest: (r) => requests.push(r) });
  const sockets = new Set();
  let offline = false;
  server.on('connection', (s) => {
    if (offline) return s.destroy();
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  const served = {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    setOffline(on) {
      offline = on;
      if (on) for (const s of sockets) s.destroy();
    },
    close: () => {
      servers.delete(served);
      for (const s of sockets) s.destroy();
      return new Promise((r) => server.close(r));
    },
  };
  servers.add(served);
  return served;
}

// --- an X server for the engines with a window ----------------------------------------------------
// One for each test process, so that its windows are alone on their screen: a real click there
// lands in its own page.
let display = null;
async function xDisplay() {
  if (display) return display.name;
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2560x2600x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let err = '';
  child.stderr.on('data', (d) => { err += d; });
  const name = await new Promise((resolve, reject) => {
    let out = '';
    child.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve(':' + out.trim());
    });
    child.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it told its display: ${err}`)));
  });
  display = { name, child };
  process.on('exit', () => child.kill());
  return name;
}

async function stopDisplay() {
  if (!display) return;
  const { child } = display;
  display = null;
  const ended = new Promise((r) => child.once('exit', r));
  child.kill();
  await ended;
}

function browserEnv(x) {
  const env = { ...process.env, DISPLAY: x };
  if (process.env.FOOTCLINIC_PULSE) env.PULSE_SERVER = process.env.FOOTCLINIC_PULSE;
  return env;
}

async function freePort() {
  const s = net.createServer();
  await new Promise((r) => s.listen(0, '127.0.0.1', r));
  const { port } = s.address();
  await new Promise((r) => s.close(r));
  return port;
}

// Until fn() is true or `ms` pass; then the error says what never came.
async function until(fn, what, ms = 10000) {
  const end = Date.now() + ms;
  let last = null;
  for (;;) {
    // A page between two documents cannot answer yet: that is a "not yet" too.
    const v = await Promise.resolve().then(fn).catch((e) => { last = e; return false; });
    if (v) return v;
    if (Date.now() > end) throw new Error(`${what} never came (${ms} ms)${last ? `; last: ${last.message}` : ''}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Session options: viewport, deviceScaleFactor, hasTouch, isMobile (as Playwright names them);
// init: [[fn, arg]...] run before the page's own scripts; profile: a folder that outlasts the
// session; noWebGl; noScript: the page's own scripts off; fullscreen: let the page take the whole screen (Firefox, whose window would
// otherwise leave the viewport for the X screen's size).

// The parts every tab shares, on top of what its engine gives: eval(fn, arg), mouse, touch, key.
class Tab {
  // Until fn(arg) in the page is true; `what` names what was waited for.
  async waitFor(fn, arg, what, ms = 10000) {
    return until(() => this.eval(fn, arg), what || `${fn}`, ms);
  }
  async ready() { return this.eval(() => window.footclinic.ready); }
  async url() { return this.eval(() => location.href); }
  async errors() { return (await this.console()).errors; }
  // The mouse to (x, y), then pressed ('down'), let go ('up'), both ('tap') or neither ('move').
  async mouseAt(op, x, y) {
    await this.mouse('move', x, y);
    if (op === 'down' || op === 'tap') await this.mouse('down', x, y);
    if (op === 'up' || op === 'tap') await this.mouse('up', x, y);
  }
  async lines() { return (await this.console()).lines; }
  // A click in the middle of the element.
  async click(selector) {
    const r = await this.eval((s) => {
      const b = document.querySelector(s).getBoundingClientRect();
      return { x: Math.round(b.x + b.width / 2), y: Math.round(b.y + b.height / 2) };
    }, selector);
    await this.mouse('move', r.x, r.y);
    await this.mouse('down', r.x, r.y);
    await this.mouse('up', r.x, r.y);
  }
}

function watch(page, self) {
  self.said = { lines: [], errors: [] };
  page.on('console', (m) => {
    self.said.lines.push(m.text());
    if (m.type() === 'error') self.said.errors.push(m.text());
  });
  page.on('pageerror', (e) => self.said.errors.push(e.message));
}

// --- Chromium ----------------------------------------------------------------------------------------
function chromiumOptions(extraArgs = []) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (or FOOTCLINIC_CHROMIUM)');
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    ...extraArgs,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return { executablePath, headless: true, args };
}

// A headless Chromium of its own, as Playwright gives it (web/tools/bench.mjs times the page in it).
export async function launchChromium(extraArgs = []) {
  const { chromium } = await import('playwright-core');
  return chromium.launch(chromiumOptions(extraArgs));
}

// The same Chromium for several test processes: they reach it at the server's wsEndpoint().
export async function launchChromiumServer() {
  const { chromium } = await import('playwright-core');
  return chromium.launchServer(chromiumOptions());
}

class PlaywrightTab extends Tab {
  constructor(page, session) {
    super();
    this.page = page;
    this.session = session;
    this.cdp = null;
    watch(page, this);
  }
  async goto(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  async back() { await this.page.goBack(); }
  async front() { await this.page.bringToFront(); }
  async eval(fn, arg) { return this.page.evaluate(fn, arg); }
  async resize(width, height) { await this.page.setViewportSize({ width, height }); }
  async key(name) { await this.page.keyboard.press(name); }
  async mouse(type, x, y) {
    if (type === 'move') await this.page.mouse.move(x, y);
    else if (type === 'down') await this.page.mouse.down();
    else await this.page.mouse.up();
  }
  async touch(type, x, y) {
    this.cdp ||= await this.page.context().newCDPSession(this.page);
    const name = { start: 'touchStart', move: 'touchMove', end: 'touchEnd' }[type];
    await this.cdp.send('Input.dispatchTouchEvent', { type: name, touchPoints: type === 'end' ? [] : [{ x, y, id: 1 }] });
  }
  async console() { return this.said; }
  async close() { await this.page.close(); }
}

class PlaywrightSession {
  constructor(context, owned) {
    this.context = context;
    this.owned = owned;  // a browser of its own, closed with the session
  }
  async tab(url) {
    const pages = this.context.pages();
    const page = this.owned && pages.length === 1 && !this.used ? pages[0] : await this.context.newPage();
    this.used = true;
    const tab = new PlaywrightTab(page, this);
    if (url) await tab.goto(url);
    return tab;
  }
  async setOffline(on) { await this.context.setOffline(on); }
  async close() { await (this.owned || this.context).close(); }
}

async function chromiumEngine() {
  const { chromium } = await import('playwright-core');
  let browser = null;
  const shared = async () => {
    const ws = process.env.FOOTCLINIC_BROWSER;
    browser ||= await (ws ? chromium.connect(ws) : chromium.launch(chromiumOptions()));
    return browser;
  };
  return {
    name: 'chromium',
    async session(o = {}) {
      const options = { viewport: o.viewport, deviceScaleFactor: o.deviceScaleFactor, hasTouch: o.hasTouch,
        isMobile: o.isMobile, javaScriptEnabled: !o.noScript };
      let context, owned = null;
      if (o.profile) {
        // A browser on a profile of its own: a throwaway context cannot install the page as an app.
        context = await chromium.launchPersistentContext(o.profile, { ...chromiumOptions(), ...options });
        owned = context;
      } else if (o.noWebGl) {
        owned = await chromium.launch(chromiumOptions(['--disable-webgl', '--disable-3d-apis']));
        context = await owned.newContext(options);
      } else {
        context = await (await shared()).newContext(options);
      }
      for (const [fn, arg] of o.init || []) await context.addInitScript(fn, arg);
      return new PlaywrightSession(context, owned);
    },
    async close() { await browser?.close(); },
  };
}

// --- Firefox -----------------------------------------------------------------------------------------
class PuppeteerTab extends Tab {
  constructor(page, session) {
    super();
    this.page = page;
    this.session = session;
    watch(page, this);
  }
  async goto(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  async back() { await this.page.goBack(); }
  async front() { await this.page.bringToFront(); }
  async eval(fn, arg) { return this.page.evaluate(fn, arg); }
  async resize(width, height) { await this.page.setViewport({ ...this.page.viewport(), width, height }); }
  async key(name) { await this.page.keyboard.press(name); }
  async mouse(type, x, y) {
    if (type === 'move') await this.page.mouse.move(x, y);
    else if (type === 'down') await this.page.mouse.down();
    else await this.page.mouse.up();
  }
  async touch(type, x, y) {
    if (type === 'start') await this.page.touchscreen.touchStart(x, y);
    else if (type === 'move') await this.page.touchscreen.touchMove(x, y);
    else await this.page.touchscreen.touchEnd();
  }
  // Firefox gives a window the focus (and so full screen) only after a real click in it: one on the
  // X server, at (x, y) in the page.
  async focusWindow(x, y) {
    const at = await this.eval(([x, y]) => ({ x: Math.round(window.mozInnerScreenX + x),
      y: Math.round(window.mozInnerScreenY + y) }), [x, y]);
    const run = spawnSync('xdotool', ['mousemove', String(at.x), String(at.y), 'click', '1'],
      { env: { ...process.env, DISPLAY: this.session.display }, encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`xdotool: ${run.stderr}`);
    await this.waitFor(() => document.hasFocus(), null, 'the window\'s focus');
  }
  async console() { return this.said; }
  async close() { await this.page.close(); }
}

class PuppeteerSession {
  constructor(context, options, owned, x) {
    this.context = context;
    this.options = options;
    this.owned = owned;
    this.display = x;
    this.tabs = [];
    this.offline = false;
  }
  async tab(url) {
    const page = await this.context.newPage();
    const o = this.options;
    await page.setViewport({ width: o.viewport.width, height: o.viewport.height,
      deviceScaleFactor: o.deviceScaleFactor || 1, hasTouch: !!o.hasTouch, isMobile: !!o.isMobile });
    // Full screen on a desktop window takes the whole X screen, not the phone's viewport the test
    // set: only a session that asks for it (`fullscreen`) has it.
    if (!o.fullscreen) {
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(Document.prototype, 'fullscreenEnabled', { configurable: true, get: () => false });
      });
    }
    for (const [fn, arg] of o.init || []) await page.evaluateOnNewDocument(fn, arg);
    if (this.offline) await page.setOfflineMode(true);
    const tab = new PuppeteerTab(page, this);
    this.tabs.push(tab);
    if (url) await tab.goto(url);
    return tab;
  }
  async setOffline(on) {
    this.offline = on;
    for (const t of this.tabs) await t.page.setOfflineMode(on);
  }
  async close() { await (this.owned ? this.owned.close() : this.context.close()); }
}

async function firefoxEngine() {
  const { default: puppeteer } = await import('puppeteer-core');
  const x = await xDisplay();
  const launch = (prefs = {}) => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'footclinic-firefox-'));
    return puppeteer.launch({
      browser: 'firefox', executablePath: onPath(['firefox-esr']), headless: false, userDataDir: profile,
      env: browserEnv(x), protocolTimeout: 120000,
      // Touch events only with this pref.
      extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1, ...prefs },
    }).then((b) => {
      b.on('disconnected', () => fs.rmSync(profile, { recursive: true, force: true }));
      return b;
    });
  };
  let browser = null;
  return {
    name: 'firefox',
    async session(o = {}) {
      if (o.noWebGl || o.noScript) {
        const owned = await launch(o.noWebGl ? { 'webgl.disabled': true } : { 'javascript.enabled': false });
        return new PuppeteerSession(owned.defaultBrowserContext(), o, owned, x);
      }
      browser ||= await launch();
      return new PuppeteerSession(await browser.createBrowserContext(), o, null, x);
    },
    async close() {
      await browser?.close();
      await stopDisplay();
    },
  };
}

// --- WebKit ------------------------------------------------------------------------------------------
class SeleniumTab extends Tab {
  constructor(session, handle) {
    super();
    this.session = session;
    this.handle = handle;
  }
  get driver() { return this.session.driver; }
  async use() {
    if (this.session.current !== this.handle) {
      await this.driver.switchTo().window(this.handle);
      this.session.current = this.handle;
    }
    return this.driver;
  }
  async goto(url) { await (await this.use()).get(url); }
  async reload() { await (await this.use()).navigate().refresh(); }
  async back() { await (await this.use()).navigate().back(); }
  async front() { await this.use(); }
  async eval(fn, arg) {
    // A WebDriver waits for a promise the script returns.
    const d = await this.use();
    const v = await d.executeScript(`return (${fn})(arguments[0]);`, arg === undefined ? null : arg);
    return v === null ? undefined : v;
  }
  async resize(width, height) {
    await (await this.use()).manage().window().setRect({ width, height });
    await this.waitFor(([w, h]) => innerWidth === w && innerHeight === h, [width, height], `a ${width}x${height} viewport`);
  }
  async key(name) {
    const { Key } = this.session.webdriver;
    const d = await this.use();
    await d.actions().sendKeys(name === 'Escape' ? Key.ESCAPE : name).perform();
  }
  async mouse(type, x, y) {
    const { Origin, Button } = this.session.webdriver;
    const a = (await this.use()).actions();
    if (type === 'move') await a.move({ x, y, origin: Origin.VIEWPORT }).perform();
    else if (type === 'down') await a.press(Button.LEFT).perform();
    else await a.release(Button.LEFT).perform();
  }
  // One round trip for the move and the press: WebDriver's are the slow part of a level.
  async mouseAt(op, x, y) {
    const { Origin, Button } = this.session.webdriver;
    let a = (await this.use()).actions().move({ x, y, origin: Origin.VIEWPORT });
    if (op === 'down' || op === 'tap') a = a.press(Button.LEFT);
    if (op === 'up' || op === 'tap') a = a.release(Button.LEFT);
    await a.perform();
  }
  async touch() { throw new Error('WebKitGTK has no touch events'); }
  async console() { return this.session.console(); }
  async close() {
    await (await this.use()).close();
    this.session.current = null;
  }
}

class SeleniumSession {
  constructor(webdriver, driver, dir) {
    this.webdriver = webdriver;
    this.driver = driver;
    this.dir = dir;
    this.current = null;
    this.first = true;
  }
  async tab(url) {
    let handle;
    if (this.first) {
      handle = await this.driver.getWindowHandle();
      this.first = false;
    } else {
      await this.driver.switchTo().newWindow('window');
      handle = await this.driver.getWindowHandle();
      await this.driver.manage().window().setRect(this.size);
    }
    this.current = handle;
    const tab = new SeleniumTab(this, handle);
    if (url) await tab.goto(url);
    return tab;
  }
  async setOffline(on) {
    this.offline = on;
    for (const s of servers) s.setOffline(on);
  }
  console() {
    const lines = [], errors = [];
    let text = '';
    try { text = fs.readFileSync(path.join(this.dir, 'console.txt'), 'utf8'); } catch {}
    for (const l of text.split('\n').filter(Boolean)) {
      const m = JSON.parse(l);
      if (m.type !== 'pageerror') lines.push(m.text);
      if (m.type === 'error' || m.type === 'pageerror') errors.push(m.text);
    }
    return { lines, errors };
  }
  async close() {
    if (this.closed) return;
    this.closed = true;
    if (this.offline) await this.setOffline(false);
    await this.driver.quit();
    // The browser may still be writing its profile as it ends.
    try { fs.rmSync(this.dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }); } catch {}
  }
}

async function webkitEngine() {
  const webdriver = await import('selenium-webdriver');
  const x = await xDisplay();
  const port = await freePort();
  const child = spawn('WebKitWebDriver', [`--port=${port}`], { env: browserEnv(x), stdio: 'ignore' });
  process.on('exit', () => child.kill());
  const server = `http://127.0.0.1:${port}`;
  await until(() => fetch(server + '/status').then((r) => r.ok, () => false), 'WebKitWebDriver\'s answer');
  // WebKitWebDriver holds one session at a time: one a failed test left open gives way to the next.
  let last = null;
  return {
    name: 'webkit',
    async session(o = {}) {
      await last?.close().catch(() => {});
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'footclinic-webkit-'));
      const args = ['--automation', '--profile', o.profile || path.join(dir, 'profile'),
        '--console', path.join(dir, 'console.txt'), '--scale', String(Math.round(o.deviceScaleFactor || 1))];
      if (o.init?.length) {
        const file = path.join(dir, 'init.js');
        fs.writeFileSync(file, o.init.map(([fn, arg]) => `(${fn})(${JSON.stringify(arg ?? null)});`).join('\n'));
        args.push('--init', file);
      }
      if (o.noWebGl) args.push('--no-webgl');
      if (o.noScript) args.push('--no-script');
      const caps = { browserName: 'footclinic-webkit',
        'webkitgtk:browserOptions': { binary: path.join(here, 'webkit_browser.py'), args } };
      const driver = await new webdriver.Builder().usingServer(server).withCapabilities(caps).build();
      await driver.manage().setTimeouts({ script: 120000, pageLoad: 60000 });
      const session = new SeleniumSession(webdriver, driver, dir);
      session.size = { width: o.viewport.width, height: o.viewport.height };
      await driver.manage().window().setRect(session.size);
      last = session;
      return session;
    },
    async close() {
      const ended = new Promise((r) => child.once('exit', r));
      child.kill();
      await ended;
      await stopDisplay();
    },
  };
}

// The engine of this process, started once.
export async function startEngine(name = ENGINE) {
  if (name === 'chromium') return chromiumEngine();
  if (name === 'firefox') return firefoxEngine();
  if (name === 'webkit') return webkitEngine();
  throw new Error(`no engine "${name}" (${ENGINES.join(', ')})`);
}
