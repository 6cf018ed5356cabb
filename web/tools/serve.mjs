// Serves a folder on 127.0.0.1 only, with the types a page of WebAssembly needs, as a real host
// would: a file's brotli or gzip copy made at build time (NAME.br, NAME.gz) when the browser takes
// it, and an ETag so that a second look at an unchanged file is a 304. Prints one line: the address
// to open. `node serve.mjs DIR [PORT]`; PORT 0 (the default) takes a free one.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The copy to send for an Accept-Encoding: a compressed one only when it is not older than the file
// itself (a file changed after the build must not be answered by its stale copy).
function pick(file, st, accept) {
  const takes = new Set((accept || '').split(',').map((e) => e.trim().split(';')[0]));
  for (const [encoding, suffix] of ENCODINGS) {
    if (!takes.has(encoding)) continue;
    try {
      const c = fs.statSync(file + suffix);
      if (c.isFile() && c.mtimeMs >= st.mtimeMs) return { file: file + suffix, size: c.size, encoding };
    } catch {}
  }
  return { file, size: st.size, encoding: null };
}

// onRequest({ path, status, encoding, bytes, at }) hears of each answer (the tests count them).
export function serve(root, port = 0, { onRequest = null } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const asked = name;
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(base, path.normalize(name));
    const told = (status, encoding = null, bytes = 0) => onRequest?.({ path: asked, status, encoding, bytes, at: Date.now() });
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      told(403);
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        told(404);
        return;
      }
      const body = pick(file, st, req.headers['accept-encoding']);
      const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}${body.encoding ? '-' + body.encoding : ''}"`;
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: etag,
        Vary: 'Accept-Encoding',
      };
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers).end();
        told(304, body.encoding);
        return;
      }
      if (body.encoding) headers['Content-Encoding'] = body.encoding;
      headers['Content-Length'] = body.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        told(200, body.encoding);
      } else {
        fs.createReadStream(body.file).pipe(res);
        told(200, body.encoding, body.size);
      }
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const root = process.argv[2];
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error('usage: node serve.mjs DIR [PORT]  (DIR holds the built page: index.html)');
    process.exit(2);
  }
  const server = await serve(root, Number(process.argv[3] || 0));
  console.log(`Foot Clinic: http://127.0.0.1:${server.address().port}/`);
}
