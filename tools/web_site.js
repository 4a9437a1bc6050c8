// Finishes the web site that tools/web.sh has put together in SITE:
//   node tools/web_site.js [--no-copies] SITE LATER_DIR ORDER...
// The later art (the files of LATER_DIR) goes into SITE/art in pieces of at most 512 KiB, in the
// order the scenes need it: each ORDER is a file name of LATER_DIR, and the files not named come
// last. The page (page.js) and the service worker (sw.js) get the build's name, the files of the
// first screen, the later art and the SHA-256 of every file filled in. Last, every file gets a
// Brotli (.br) and a gzip (.gz) copy beside it for servers that send them as they stand
// (--no-copies: not for a site that only a build step opens).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');
const zlib = require('node:zlib');

const PIECE = 512 * 1024;
const FIRST_SCREEN = ['chainlings.js', 'chainlings.wasm', 'chainlings.data', 'startup.webp'];
// The part of the game's code that comes after the first frame (tools/web_split.js).
const DEFERRED = 'chainlings.deferred.wasm';
const args = process.argv.slice(2);
const copies = args[0] !== '--no-copies';
const [site, laterDir, ...order] = copies ? args : args.slice(1);

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// The files under ROOT, by their paths from it, sorted.
function filesUnder(root) {
  const found = [];
  (function walk(dir) {
    for (const name of fs.readdirSync(path.join(root, dir)).sort()) {
      const rel = dir ? `${dir}/${name}` : name;
      if (fs.statSync(path.join(root, rel)).isDirectory()) walk(rel);
      else found.push(rel);
    }
  })('');
  return found;
}

// An ORDER that names a folder ("lang") stands for every file in it.
const names = filesUnder(laterDir);
const named = (name, entry) => name === entry || name.startsWith(entry + '/');
const ordered = order.flatMap((entry) => names.filter((name) => named(name, entry)))
  .concat(names.filter((name) => !order.some((entry) => named(name, entry))));
const later = ordered.map((name) => {
  const bytes = fs.readFileSync(path.join(laterDir, name));
  fs.mkdirSync(path.dirname(path.join(site, 'art', name)), { recursive: true });
  const pieces = [];
  for (let at = 0, n = 0; at < bytes.length || n === 0; at += PIECE, ++n) {
    const piece = bytes.length <= PIECE ? `art/${name}` : `art/${name}.${n}`;
    fs.writeFileSync(path.join(site, piece), bytes.subarray(at, at + PIECE));
    pieces.push(piece);
  }
  return [`/data/baked/${name}`, bytes.length, ...pieces];
});

const files = filesUnder(site);

const template = (name) => fs.readFileSync(path.join(__dirname, '../web', name), 'utf8');
const build = sha256(Buffer.concat([...files.map((f) => fs.readFileSync(path.join(site, f))),
                                    Buffer.from(template('page.js') + template('sw.js'))])).slice(0, 16);
const firstSizes = Object.fromEntries(FIRST_SCREEN.map((f) => [f, fs.statSync(path.join(site, f)).size]));
const deferred = fs.existsSync(path.join(site, DEFERRED)) ? [DEFERRED, fs.statSync(path.join(site, DEFERRED)).size] : null;
fs.writeFileSync(path.join(site, 'page.js'), template('page.js')
  .replace('@BUILD@', build).replace('@FIRST@', JSON.stringify(firstSizes)).replace('@LATER@', JSON.stringify(later))
  .replace('@DEFERRED@', JSON.stringify(deferred)));
files.push('page.js');

// The install dialog's pictures are not needed to play offline, nor the start-up picture's PNG,
// which only a page that cannot decode its WebP fetches (and keeps).
const hashes = files.filter((f) => !f.startsWith('screenshot-') && f !== 'startup.png').map((f) => [f === 'index.html' ? './' : f, sha256(fs.readFileSync(path.join(site, f)))]);
fs.writeFileSync(path.join(site, 'sw.js'), template('sw.js').replace('@BUILD@', build).replace('@FILES@', JSON.stringify(hashes)));
files.push('sw.js');

for (const file of copies ? files : []) {
  const bytes = fs.readFileSync(path.join(site, file));
  fs.writeFileSync(path.join(site, file + '.br'), zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }));
  fs.writeFileSync(path.join(site, file + '.gz'), zlib.gzipSync(bytes, { level: 9 }));
}
console.log(build);
