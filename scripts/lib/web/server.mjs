// The one static file server of the browser build's tooling, with the MIME
// types a host must send (application/wasm for the program, or browsers
// refuse to compile it while it streams in). `make serve-web` runs it
// (scripts/serve-web.mjs); the end-to-end tests and the measurements start
// one of their own on a free port, and stop it to cut the network; the
// test programs' emulator (run_in_chromium.mjs) adds its own routes.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

export const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// The decoded path of a request, or null when it cannot be decoded (a lone
// "%", a broken UTF-8 sequence).
function pathOf(request) {
  try {
    return decodeURIComponent(new URL(request.url, 'http://x').pathname);
  } catch {
    return null;
  }
}

// Serves `folder`; with gzip on, answers a request that accepts it with the
// compressed body, as most hosts do. `routes` maps a path to a handler
// (request, response) that answers it in place of a file. Resolves to
// { server, port, url, requests, close() }; `requests` records every path
// asked for.
export function serveFolder(folder, { port = 0, host = '127.0.0.1', gzip = false, routes = {} } = {}) {
  const root = resolve(folder);
  const requests = [];
  // Each version of a file is compressed once, as hosts keep or cache their
  // compressed copies: compressing the program on every request would put
  // some 20 ms of this server's work in front of every file it sends.
  const compressed = new Map();

  async function sendFile(req, res, path) {
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      let info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, 'index.html');
        info = await stat(file);
      }
      // Validators, as every common host sends them: the service worker's
      // install then revalidates what the page has just fetched (304).
      const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      const headers = {
        'Content-Type': MIME_TYPES[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': etag,
        'X-Content-Type-Options': 'nosniff',
      };
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      let body = await readFile(file);
      if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] ?? '')) {
        const key = `${file} ${etag}`;
        if (!compressed.has(key)) compressed.set(key, gzipSync(body, { level: 9 }));
        body = compressed.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  }

  // Whatever a request holds, it gets an answer and the server goes on.
  const server = createServer(async (req, res) => {
    const path = pathOf(req);
    requests.push(path ?? req.url);
    try {
      if (path === null) res.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request\n');
      else if (Object.hasOwn(routes, path)) await routes[path](req, res);
      else await sendFile(req, res, path);
    } catch {
      if (!res.headersSent) res.writeHead(500);
      res.end();
    }
  });
  return new Promise((resolveServer, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const actual = server.address().port;
      resolveServer({
        server,
        port: actual,
        url: `http://localhost:${actual}/`,
        requests,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}
