// Splits the page's art pack so that the title comes first: the title's files go into TITLE_DIR
// (preloaded before the program starts); the rest into packs fetched after the title's first frame,
// in this order: "patients" (the patient choice), "menus" (the level map, the music, whatever no
// level names), "levels" (what the levels share), then "level1" to "level6". A screen opens once its
// part and the ones before it are there, a level once the menus, the shared files and its own are. Which screen needs a file is read from the game's source:
// the names it spells out, each level's files by their L<n>_ prefix, an image's _bleed twin and a
// particle description's texture with it.
//   node pack.mjs ASSETS_DIR NAMES_FILE SOURCE_ROOT TITLE_DIR PAGE_DIR DESCRIPTION
// NAMES_FILE lists the files of ASSETS_DIR to pack, one a line; DESCRIPTION gets the packs' names,
// files and sizes as JSON. A pack is a 4-byte little-endian length, that many bytes of JSON
// ([[name, size], ...]), then the files one after another.
import fs from 'node:fs';
import path from 'node:path';

const [assetsDir, namesFile, sourceRoot, titleDir, pageDir, descriptionFile] = process.argv.slice(2);
if (!descriptionFile) {
  console.error('usage: node pack.mjs ASSETS_DIR NAMES_FILE SOURCE_ROOT TITLE_DIR PAGE_DIR DESCRIPTION');
  process.exit(2);
}
const names = fs.readFileSync(namesFile, 'utf8').split('\n').filter(Boolean);
const ORDER = ['title', 'patients', 'menus', 'levels', 'level1', 'level2', 'level3', 'level4', 'level5', 'level6'];
const FIRST = [['title', 'game/menus/HelloWorld.cpp'], ['patients', 'game/menus/Select_Charactor.cpp']];
// The arrival ring's dot, shown on the title while the patient choice comes.
const TITLE_TOO = ['dott_sprite.png'];

function sources(dir) {
  const out = [];
  for (const e of fs.readdirSync(path.join(sourceRoot, dir), { withFileTypes: true })) {
    const rel = path.join(dir, e.name);
    if (e.isDirectory()) out.push(...sources(rel));
    else if (/\.(cpp|h)$/.test(e.name)) out.push(rel);
  }
  return out;
}
const spelled = (file) => {
  const text = fs.readFileSync(path.join(sourceRoot, file), 'utf8');
  return new Set([...text.matchAll(/"([^"\n]+\.(?:png|plist|mp3|json|txt))"/g)].map((m) => m[1]));
};

// The earliest part that names each file.
const part = new Map();
const claim = (name, p) => {
  if (!part.has(name) || ORDER.indexOf(p) < ORDER.indexOf(part.get(name))) part.set(name, p);
};
for (const [p, f] of FIRST) for (const n of spelled(f)) claim(n, p);
for (const n of TITLE_TOO) claim(n, 'title');
const levelsNaming = new Map();
for (const f of sources('game')) {
  const level = /^game\/levels\/level(\d)\//.exec(f);
  const common = f.startsWith('game/levels/');
  for (const n of spelled(f)) {
    if (level) levelsNaming.set(n, new Set([...(levelsNaming.get(n) || []), level[1]]));
    else claim(n, common ? 'levels' : 'menus');
  }
}
for (const f of sources('host')) for (const n of spelled(f)) claim(n, 'menus');
for (const [n, levels] of levelsNaming) claim(n, levels.size > 1 ? 'levels' : `level${[...levels][0]}`);
// A level's own files are its, whoever else spells them (the backdrops' table names them all).
for (const n of names) {
  const level = /^L(\d)_/.exec(n);
  if (level) part.set(n, `level${level[1]}`);
  else if (!part.has(n)) claim(n, 'menus');
}
// Twins and textures travel with what needs them.
for (const n of names) {
  const twin = n.replace(/\.png$/, '_bleed.png');
  if (twin !== n && part.has(twin)) claim(twin, part.get(n));
  if (n.endsWith('.plist')) {
    const m = /<key>textureFileName<\/key>\s*<string>([^<]*)<\/string>/.exec(fs.readFileSync(path.join(assetsDir, n), 'utf8'));
    if (m && part.has(m[1].trim())) claim(m[1].trim(), part.get(n));
  }
}

fs.rmSync(titleDir, { recursive: true, force: true });
fs.mkdirSync(titleDir, { recursive: true });
const description = { title: [], packs: [] };
for (const p of ORDER) {
  const files = names.filter((n) => part.get(n) === p).sort();
  if (p === 'title') {
    for (const n of files) fs.copyFileSync(path.join(assetsDir, n), path.join(titleDir, n));
    description.title = files;
    continue;
  }
  const bodies = files.map((n) => fs.readFileSync(path.join(assetsDir, n)));
  const index = Buffer.from(JSON.stringify(files.map((n, i) => [n, bodies[i].length])));
  const head = Buffer.alloc(4);
  head.writeUInt32LE(index.length);
  const pack = Buffer.concat([head, index, ...bodies]);
  const file = `${p}.pack`;
  fs.writeFileSync(path.join(pageDir, file), pack);
  description.packs.push({ name: p, file, size: pack.length, files: files.length });
}
fs.writeFileSync(descriptionFile, JSON.stringify(description, null, 1) + '\n');
