// Splits the web module in two: what the start-up runs stays in chainlings.wasm, on the first
// screen; the rest goes to chainlings.deferred.wasm, which the page fetches after the first frame.
//   node tools/web_split.js PROFILE_SITE ORIGINAL_WASM FEATURES_FILE OUT_DIR
// PROFILE_SITE is a whole site whose chainlings.wasm is the link's instrumented module (it notes
// each function the first time it runs); ORIGINAL_WASM is the module as linked; FEATURES_FILE
// holds the wasm features it is built with, as binaryen's flags (tools/web.cmake). The site runs in
// Chromium as a phone, as the browser tests open it, through the start-up scene into the home
// menu: a first visit, the same browser coming back, and a first visit in Japanese (another font
// and catalogue). What ran in any of them stays in the first module. A call into the other one
// before it is in still works (web/page.js), only later.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const w = require('../tests/web/site.js');

const [profileSite, original, featuresFile, outDir] = process.argv.slice(2);
const FEATURES = fs.readFileSync(featuresFile, 'utf8').trim().split(/\s+/);
// Frames in the home menu before the profile is taken, so that its first frames' code is in.
const HOME_FRAMES = 60;

// Keeps the instrumented module's exports where the page can reach them.
function catchExports() {
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (module, imports) {
    return instantiate.call(WebAssembly, module, imports).then((result) => {
      const instance = result instanceof WebAssembly.Instance ? result : result.instance;
      if (instance.exports.__write_profile) window.profiledExports = instance.exports;
      return result;
    });
  };
}

// The start-up up to the home menu and HOME_FRAMES frames in it; the profile's bytes.
async function startUp(page, url) {
  await page.goto(url);
  await w.started(page);
  await w.waitForScene(page, 'HomeScene');
  await page.evaluate((frames) => new Promise((resolve) => {
    const frame = () => (--frames > 0 ? requestAnimationFrame(frame) : resolve());
    requestAnimationFrame(frame);
  }), HOME_FRAMES);
  return Buffer.from(await page.evaluate(() => {
    const exports = window.profiledExports;
    const memory = Object.values(exports).find((value) => value instanceof WebAssembly.Memory);
    // Written past the game's memory, into pages of its own: the game never runs again here.
    const length = exports.__write_profile(0, 0);
    const at = memory.grow(Math.ceil(length / 65536)) * 65536;
    exports.__write_profile(at, length);
    return Array.from(new Uint8Array(memory.buffer, at, length));
  }));
}

async function main() {
  const site = await w.serve({ site: profileSite });
  const browser = await w.launch();
  const profiles = [];
  try {
    for (const locale of ['en-US', 'ja-JP']) {
      const context = await browser.newContext({ ...w.PHONE, locale });
      await context.addInitScript(catchExports);
      const page = await context.newPage();
      profiles.push(await startUp(page, site.url));
      if (locale === 'en-US') profiles.push(await startUp(page, site.url));
      await context.close();
    }
  } finally {
    await browser.close();
    await site.close();
  }
  fs.mkdirSync(outDir, { recursive: true });
  const files = profiles.map((bytes, n) => {
    const file = path.join(outDir, `start-up-${n}.profile`);
    fs.writeFileSync(file, bytes);
    return file;
  });
  const merged = path.join(outDir, 'start-up.profile');
  execFileSync('wasm-split', ['--merge-profiles', ...files, '-o', merged]);
  const log = execFileSync('wasm-split', [original, '--profile', merged, '-v', ...FEATURES,
                                          '-o1', path.join(outDir, 'chainlings.wasm'),
                                          '-o2', path.join(outDir, 'chainlings.deferred.wasm')], { encoding: 'utf8' });
  const count = (what) => (new RegExp(`^${what}: (.*)$`, 'm').exec(log) || ['', ''])[1].split(', ').filter(Boolean).length;
  console.log(`web module split: ${count('Keeping functions')} functions start the game, ${count('Splitting out functions')} come after the first frame`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
