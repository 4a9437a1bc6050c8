// Serves a web build (build-web/site) on 127.0.0.1 as a static host should:
//   node tools/web_serve.js SITE [PORT]
// The Brotli or gzip copy beside a file when the browser takes it (Content-Encoding, Vary), each
// type by its name (the module as application/wasm, so it compiles while it downloads), and an
// ETag of the file's own bytes: a browser asks again each time (no-cache) and gets 304 while the
// build is unchanged. The tests use the same server (tests/web/site.js).
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.webp': 'image/webp', '.jpg': 'image/jpeg', '.svg': 'image/svg+xml', '.ttf': 'font/ttf', '.data': 'application/octet-stream',
};

// The content type of a served name; a piece of a split file ("map.png.1") is plain bytes.
function typeOf(name) {
  return TYPES[path.extname(name)] || 'application/octet-stream';
}

// OPTIONS.extra maps a path to a page of its own; OPTIONS.encodings (default ['br', 'gzip']) are
// the copies it may send; OPTIONS.onRequest sees every request; OPTIONS.link ({ bitsPerSecond,
// roundTripMs }) makes every answer wait a round trip and share one slow link, as a phone's does.
function createServer(site, options = {}) {
  const send = options.link ? slowLink(options.link) : (response, body) => response.end(body);
  const extra = options.extra || {};
  const encodings = options.encodings || ['br', 'gzip'];
  const suffix = { br: '.br', gzip: '.gz' };
  return http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (options.onRequest) options.onRequest(request, url);
    if (extra[url.pathname]) {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(extra[url.pathname]);
      return;
    }
    const name = url.pathname === '/' ? '/index.html' : url.pathname;
    const file = path.join(site, path.normalize(decodeURIComponent(name)));
    if (!file.startsWith(site + path.sep) || /\.(br|gz)$/.test(file)) {
      response.writeHead(404).end();
      return;
    }
    const accepted = String(request.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
    const encoding = encodings.find((e) => accepted.includes(e) && fs.existsSync(file + suffix[e]));
    const sent = encoding ? file + suffix[encoding] : file;
    fs.readFile(sent, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const etag = `"${crypto.createHash('sha256').update(body).digest('hex').slice(0, 32)}"`;
      const headers = { 'Content-Type': typeOf(file), 'Cache-Control': 'no-cache', ETag: etag, Vary: 'Accept-Encoding' };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (request.headers['if-none-match'] === headers.ETag) {
        response.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      send(response, request.method === 'HEAD' ? Buffer.alloc(0) : body);
    });
  });
}

// Answers through one shared link: each starts a round trip after it is asked, and their bytes
// go out in turn at the link's rate.
function slowLink({ bitsPerSecond, roundTripMs }) {
  const CHUNK = 4096;
  let freeAt = 0;
  return (response, body) => {
    setTimeout(() => {
      let at = 0;
      (function next() {
        if (at >= body.length || response.destroyed) {
          response.end();
          return;
        }
        const chunk = body.subarray(at, at + CHUNK);
        at += chunk.length;
        const now = Date.now();
        freeAt = Math.max(freeAt, now) + (chunk.length * 8 * 1000) / bitsPerSecond;
        response.write(chunk);
        setTimeout(next, freeAt - now);
      })();
    }, roundTripMs);
  };
}

module.exports = { createServer, typeOf };

if (require.main === module) {
  const site = path.resolve(process.argv[2] || 'build-web/site');
  const port = Number(process.argv[3] || 8080);
  createServer(site).listen(port, '127.0.0.1', () => console.log(`serving ${site} on http://127.0.0.1:${port}/`));
}
