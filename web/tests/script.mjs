// The automation's scripts played in the page, as a finger or a mouse would play them, and the same
// moments in the headless program, to compare what each answers.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const FRAME = 1 / 60;

// Whole frames for S seconds, rounded up (as the headless `wait` counts them).
export function framesFor(seconds) {
  return Math.max(0, Math.ceil(seconds / FRAME - 1e-9));
}

// The text of the script file FILE, each `include OTHER` line standing for OTHER's text (from FILE's
// folder), as the headless program reads it.
export function readScript(file) {
  return fs.readFileSync(file, 'utf8').split(/\r?\n/).map((line) => {
    const words = line.replace(/#.*/, '').trim().split(/\s+/);
    return words[0] === 'include' && words.length === 2 ? readScript(path.join(path.dirname(file), words[1])) : line;
  }).join('\n');
}

// The script's commands, one array of words each, comments and blank lines left out.
export function parseScript(text) {
  return text
    .split(/\r?\n/)
    .map((line) => line.replace(/#.*/, '').trim())
    .filter((line) => line.length > 0)
    .map((line) => line.split(/\s+/));
}

// A finger reaches the game at most once a frame, so every move of the script gets a frame of its
// own, and times become whole frames: the same steps for the page and the headless program.
export function onePerFrame(commands) {
  const out = [];
  for (const c of commands) {
    const [op, ...a] = c;
    const n = a.map(Number);
    if (op === 'wait') out.push(['frames', framesFor(n[0])]);
    else if (op === 'move') for (let i = 0; i < (a.length > 2 ? n[2] : 1); ++i) out.push(['move', n[0], n[1]], ['frames', 1]);
    else if (op === 'drag') {
      for (let i = 1; i <= n[4]; ++i) {
        out.push(['move', n[0] + ((n[2] - n[0]) * i) / n[4], n[1] + ((n[3] - n[1]) * i) / n[4]], ['frames', 1]);
      }
    } else out.push([op, ...a]);
  }
  return out;
}

// Plays the commands in the page: touches through the browser's touch events (input: 'touch') or
// its mouse. Points land on whole CSS pixels, as the browser reports them; the layout points they
// stand for are put back into the commands, for the headless program to touch the same places.
export async function playInPage(page, commands, input, screenshotDir) {
  const cdp = input === 'touch' ? await page.context().newCDPSession(page) : null;
  const snapped = new Map();
  const snap = async (x, y) => {
    const key = `${x},${y}`;
    if (!snapped.has(key)) {
      snapped.set(key, await page.evaluate(([x, y]) => {
        const p = window.footclinic.toPage(x, y);
        const px = Math.round(p.x), py = Math.round(p.y);
        return { px, py, layout: window.footclinic.toLayout(px, py) };
      }, [x, y]));
    }
    return snapped.get(key);
  };
  const touch = (type, p) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.px, y: p.py, id: 1 }] });
  const answers = [];
  const played = [];
  let lastTouch = null;
  for (const c of commands) {
    const [op, ...a] = c;
    if (op === 'frames') {
      // Drawn only when a screenshot looks: stepping is then as quick as the touches come.
      await page.evaluate((n) => window.footclinic.advance(n, false), Number(a[0]));
      played.push(c);
    } else if (['down', 'move', 'up', 'tap'].includes(op)) {
      let p = await snap(Number(a[0]), Number(a[1]));
      // The browser drops a touch move that does not move; a rubbing finger never stays that still.
      // A pixel to the side makes it a move; the next move back onto the point is one again.
      if (input === 'touch' && op === 'move' && lastTouch && p.px === lastTouch.px && p.py === lastTouch.py) {
        const px = p.px + 1;
        p = { px, py: p.py, layout: await page.evaluate(([x, y]) => window.footclinic.toLayout(x, y), [px, p.py]) };
      }
      lastTouch = p;
      if (input === 'touch') {
        if (op === 'down' || op === 'tap') await touch('touchStart', p);
        if (op === 'move') await touch('touchMove', p);
        if (op === 'up' || op === 'tap') await touch('touchEnd', p);
      } else {
        await page.mouse.move(p.px, p.py);
        if (op === 'down' || op === 'tap') await page.mouse.down();
        if (op === 'up' || op === 'tap') await page.mouse.up();
      }
      played.push([op, p.layout.x, p.layout.y]);
    } else if (op === 'key' && a[0] === 'back') {
      await page.keyboard.press('Escape');
      played.push(c);
    } else if (op === 'screenshot') {
      const file = path.join(screenshotDir, `page-${a[0]}`);
      const url = await page.evaluate(() => {
        window.footclinic.draw();
        return document.getElementById('canvas').toDataURL('image/png');
      });
      fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
      answers.push({ screenshot: a[0], file });
      played.push(c);
    } else if (['state', 'node', 'store'].includes(op)) {
      const answer = await page.evaluate((line) => window.footclinic.query(line), c.join(' '));
      answers.push(...(Array.isArray(answer) ? answer : [answer]));
      played.push(c);
    } else {
      throw new Error(`the page test does not play "${c.join(' ')}"`);
    }
  }
  return { answers, played };
}

// Runs the commands in the headless program at the page's screen size with extraArgs, from a
// progress file of `save` when given; its answers in order, its screenshots in screenshotDir.
export function playHeadless(program, commands, screen, screenshotDir, extraArgs = [], save = null) {
  const text = commands
    .map((c) => (c[0] === 'screenshot' ? `screenshot ${path.join(screenshotDir, `headless-${c[1]}`)}` : c.join(' ')))
    .join('\n');
  const args = ['--headless', '--script', '-', '--screen', `${screen.width}x${screen.height}`, ...extraArgs];
  let dataDir = null;
  if (save !== null) {
    dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'footclinic-save-'));
    fs.writeFileSync(path.join(dataDir, 'progress.txt'), save);
    args.push('--data-dir', dataDir);
  }
  const run = spawnSync(program, args, { input: text + '\n', encoding: 'utf8', maxBuffer: 64 << 20 });
  if (dataDir) fs.rmSync(dataDir, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(`headless run failed (${run.status}): ${run.stderr}`);
  return run.stdout
    .split('\n')
    .filter((l) => l.trim())
    .map((l) => JSON.parse(l))
    .map((a) => (a.screenshot ? { screenshot: path.basename(a.screenshot).replace(/^headless-/, ''), file: a.screenshot } : a));
}
