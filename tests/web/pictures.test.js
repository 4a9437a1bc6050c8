// The later art and the start-up picture decoded by the browser (in a worker; the start-up picture
// by the page's own image decoder where there is one): the pixels equal the
// game's own decoding (straight alpha, not premultiplied), and the screens drawn from them equal
// those of a browser that cannot decode in a worker, where the game decodes the files itself.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
// pngjs, as Playwright bundles it: a decoder of its own to hold the browser's to.
const { PNG } = require('playwright-core/lib/utilsBundle');
const w = require('./site.js');

const SHOTS = process.env.CHAINLINGS_SCREENS || path.resolve(__dirname, '../../build-web/screens');

// A picture's pieces in the site, in order.
function pieces(name) {
  const whole = `art/${name}`;
  if (fs.existsSync(path.join(w.SITE, whole))) return [whole];
  const found = [];
  for (let n = 0; fs.existsSync(path.join(w.SITE, `${whole}.${n}`)); ++n) found.push(`${whole}.${n}`);
  return found;
}

test('pictures decoded in the worker have the same pixels as a PNG decoder gives', async (t) => {
  const { site, page } = await w.openPage(t);
  await page.goto(site.url);
  await w.started(page);
  // The later art's PNGs, and the start-up picture's WebP held to the PNG a page without the
  // worker fetches instead.
  // The start-up picture is decoded on the page where the browser has an image decoder there.
  const cases = [...['menus.png', 'fx.png', 'map.png'].map((name) => [name, pieces(name), pieces(name), 'image/png', 'decodePicture']),
                 ['startup.webp', ['startup.webp'], ['startup.png'], 'image/webp', 'decodePicture'],
                 ['startup.webp on the page', ['startup.webp'], ['startup.png'], 'image/webp', 'decodeOnPage']];
  for (const [name, parts, pngParts, type, decoder] of cases) {
    assert.ok(parts.length > 0, name);
    const bytes = Buffer.concat(pngParts.map((p) => fs.readFileSync(path.join(w.SITE, p))));
    const expected = PNG.sync.read(bytes);
    let partlyClear = 0;
    for (let i = 3; i < expected.data.length; i += 4) if (expected.data[i] > 0 && expected.data[i] < 255) ++partlyClear;
    const got = await page.evaluate(async ([urls, type, decoder]) => {
      const parts = await Promise.all(urls.map((u) => fetch(u).then((r) => r.arrayBuffer())));
      const bytes = new Uint8Array(parts.reduce((n, p) => n + p.byteLength, 0));
      let at = 0;
      for (const p of parts) bytes.set(new Uint8Array(p), at), at += p.byteLength;
      const picture = await window.Module[decoder](bytes, type);
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', picture.pixels));
      return { width: picture.width, height: picture.height, sha256: Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('') };
    }, [parts, type, decoder]);
    assert.deepStrictEqual(got, { width: expected.width, height: expected.height,
                                  sha256: crypto.createHash('sha256').update(expected.data).digest('hex') }, name);
    // Where premultiplied alpha would lose colour.
    assert.ok(partlyClear > 1000, `${name} has ${partlyClear} partly clear pixels`);
  }
});

// The home menu, the map and level 1, each still (no game time passes) once drawn.
async function screens(browser, url, { withoutWorker }) {
  const context = await browser.newContext(w.PHONE);
  // A browser without OffscreenCanvas or an image decoder: the page leaves the decoding to the game.
  if (withoutWorker) await context.addInitScript(() => { delete window.OffscreenCanvas; delete window.ImageDecoder; });
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.goto(url);
  await w.started(page);
  await page.waitForFunction(() => window.laterArtAt !== undefined, null, { timeout: 120000 });
  await w.waitForScene(page, 'HomeScene');
  const shots = {};
  const still = async (name, lines) => {
    await page.evaluate((all) => all.forEach((line) => window.Module.console(line)), ['timescale 1', 'seed 7', ...lines, 'timescale 0']);
    for (let i = 0; i < 5; ++i) await w.nextFrame(page);
    shots[name] = await page.screenshot();
  };
  await still('home', ['load HomeScene', 'frames 120']);
  await still('map', ['load LevelSelect', 'frames 120']);
  await still('level1', ['press MapCanvas/ScrollView/Pages/Page1/Level1', 'frames 30',
                         'press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton', 'frames 240']);
  await context.close();
  return { shots, log };
}

test('the screens drawn from the worker\'s pictures equal those drawn from the game\'s own decoding', async (t) => {
  fs.mkdirSync(SHOTS, { recursive: true });
  const { site, browser } = await w.openBrowser(t);
  const inWorker = await screens(browser, site.url, { withoutWorker: false });
  const inGame = await screens(browser, site.url, { withoutWorker: true });
  const itself = (run) => run.log.some((line) => /The game decodes its pictures itself/.test(line));
  assert.ok(!itself(inWorker) && itself(inGame));
  // Without the worker the start-up picture comes as its PNG too; the home menu's backdrop is on it.
  const startupItself = (run) => run.log.some((line) => /The game decodes its start-up picture itself/.test(line));
  assert.ok(!startupItself(inWorker) && startupItself(inGame));
  for (const name of Object.keys(inWorker.shots)) {
    fs.writeFileSync(path.join(SHOTS, `pictures_${name}.png`), inWorker.shots[name]);
    if (!inWorker.shots[name].equals(inGame.shots[name])) fs.writeFileSync(path.join(SHOTS, `pictures_${name}_decoded_by_game.png`), inGame.shots[name]);
    assert.ok(inWorker.shots[name].equals(inGame.shots[name]), `${name}: the two differ (see ${SHOTS}/pictures_${name}*.png)`);
  }
});
