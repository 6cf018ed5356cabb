// Starting Debian's Chromium headless through Playwright, and serving the built page to it.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../tools/serve.mjs';

// The chromium on PATH, or FOOTCLINIC_CHROMIUM.
export function findChromium() {
  const set = process.env.FOOTCLINIC_CHROMIUM;
  if (set) return fs.existsSync(set) ? set : null;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  return null;
}

function launchOptions(extraArgs) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (or FOOTCLINIC_CHROMIUM)');
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  ];
  args.push(...extraArgs);
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return { executablePath, headless: true, args };
}

// Headless Chromium from the machine's own install; Playwright gives it an empty profile.
export async function launchBrowser(extraArgs = []) {
  return chromium.launch(launchOptions(extraArgs));
}

// The same browser for several test processes: they reach it at the server's wsEndpoint().
export async function launchBrowserServer() {
  return chromium.launchServer(launchOptions([]));
}

// The shared browser when the runner started one (FOOTCLINIC_BROWSER), else one of this process.
export async function sharedBrowser() {
  const ws = process.env.FOOTCLINIC_BROWSER;
  return ws ? chromium.connect(ws) : launchBrowser();
}

// A browser with a profile of its own on disk: some answers differ in a throwaway profile (an
// incognito window cannot install a page as an app).
export async function launchWithProfile(dir, contextOptions = {}) {
  return chromium.launchPersistentContext(dir, { ...launchOptions([]), ...contextOptions });
}

// The page's server; `requests` lists its answers ({ path, status, encoding, bytes, at }) in order.
export async function servePage(dir) {
  const requests = [];
  const server = await serve(dir, 0, { onRequest: (r) => requests.push(r) });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () => new Promise((r) => server.close(r)),
  };
}
