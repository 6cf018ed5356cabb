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

// Plays the commands in the tab (driver.mjs): touches through the browser's touch events (input:
// 'touch') or its mouse. Points land on whole CSS pixels, as the browser reports them; the layout points they
// stand for are put back into the commands, for the headless program to touch the same places.
// Input 'script': mouse events made by a script in the page, a run of steps and frames in one go
// between two looks (for an engine whose every round trip is slow), at the same whole pixels.
function playStepsInPage(steps) {
  const canvas = document.getElementById('canvas');
  const out = [];
  let last = null;
  let down = false;
  const send = (type, px, py) => {
    const r = canvas.getBoundingClientRect();
    const init = { bubbles: true, cancelable: true, clientX: r.left + px, clientY: r.top + py, button: 0,
      buttons: (type === 'mousedown' || (down && type === 'mousemove')) ? 1 : 0, view: window };
    canvas.dispatchEvent(new MouseEvent(type, init));
  };
  for (const [op, x, y] of steps) {
    if (op === 'frames') {
      window.footclinic.advance(Number(x), false);
      out.push([op, x]);
      continue;
    }
    const p = window.footclinic.toPage(x, y);
    let px = Math.round(p.x), py = Math.round(p.y);
    if (op === 'move' && last && px === last[0] && py === last[1]) px += 1;
    last = [px, py];
    send('mousemove', px, py);
    if (op === 'down' || op === 'tap') { send('mousedown', px, py); down = true; }
    if (op === 'up' || op === 'tap') { send('mouseup', px, py); down = false; }
    const l = window.footclinic.toLayout(px, py);
    out.push([op, l.x, l.y]);
  }
  return out;
}

export async function playInPage(tab, commands, input, screenshotDir) {
  if (input === 'script') {
    const answers = [];
    const played = [];
    let run = [];
    const flush = async () => {
      if (run.length) played.push(...(await tab.eval(playStepsInPage, run)));
      run = [];
    };
    for (const c of commands) {
      if (c[0] === 'frames') run.push(['frames', Number(c[1])]);
      else if (['down', 'move', 'up', 'tap'].includes(c[0])) run.push([c[0], Number(c[1]), Number(c[2])]);
      else {
        await flush();
        const r = await playInPage(tab, [c], 'mouse', screenshotDir);
        answers.push(...r.answers);
        played.push(...r.played);
      }
    }
    await flush();
    return { answers, played };
  }
  const snapped = new Map();
  const snap = async (x, y) => {
    const key = `${x},${y}`;
    if (!snapped.has(key)) {
      snapped.set(key, await tab.eval(([x, y]) => {
        const p = window.footclinic.toPage(x, y);
        const px = Math.round(p.x), py = Math.round(p.y);
        return { px, py, layout: window.footclinic.toLayout(px, py) };
      }, [x, y]));
    }
    return snapped.get(key);
  };
  const answers = [];
  const played = [];
  let last = null;
  for (const c of commands) {
    const [op, ...a] = c;
    if (op === 'frames') {
      // Drawn only when a screenshot looks: stepping is then as quick as the touches come. A long
      // wait goes in parts: one script that runs for seconds is stopped as hung (Firefox's slow
      // script guard) on a busy machine.
      for (let left = Number(a[0]); left > 0; left -= 120) {
        await tab.eval((n) => window.footclinic.advance(n, false), Math.min(left, 120));
      }
      played.push(c);
    } else if (['down', 'move', 'up', 'tap'].includes(op)) {
      let p = await snap(Number(a[0]), Number(a[1]));
      // A browser drops a move that does not move (a touch move, and WebKit's mouse move too); a
      // rubbing finger never stays that still. A pixel to the side makes it a move; the next move
      // back onto the point is one again.
      if (op === 'move' && last && p.px === last.px && p.py === last.py) {
        const px = p.px + 1;
        p = { px, py: p.py, layout: await tab.eval(([x, y]) => window.footclinic.toLayout(x, y), [px, p.py]) };
      }
      last = p;
      if (input === 'touch') {
        if (op === 'down' || op === 'tap') await tab.touch('start', p.px, p.py);
        if (op === 'move') await tab.touch('move', p.px, p.py);
        if (op === 'up' || op === 'tap') await tab.touch('end', p.px, p.py);
      } else {
        await tab.mouseAt(op, p.px, p.py);
      }
      played.push([op, p.layout.x, p.layout.y]);
    } else if (op === 'key' && a[0] === 'back') {
      await tab.key('Escape');
      played.push(c);
    } else if (op === 'screenshot') {
      const file = path.join(screenshotDir, `page-${a[0]}`);
      const url = await tab.eval(() => {
        window.footclinic.draw();
        return document.getElementById('canvas').toDataURL('image/png');
      });
      fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
      answers.push({ screenshot: a[0], file });
      played.push(c);
    } else if (['state', 'node', 'store'].includes(op)) {
      const answer = await tab.eval((line) => window.footclinic.query(line), c.join(' '));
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
