// Figures of the web build, not a test: every file's raw, gzip and Brotli size; the time from
// navigation to the first drawn frame beside a bare SDL2 WebAssembly page made by the same
// toolchain (bench/web/bare_page.cpp, built here into build-web/bare) and a page that only makes a
// WebGL canvas (fresh contexts, interleaved, medians, with the ratio to the bare SDL2 page),
// unthrottled, with 4x CPU slow-down, and with it and DevTools' "Slow 4G"; the start-up at 4x CPU
// slow-down: the frames a second and the longest frame in the 3 s after the first frame (the
// game's and the bare SDL2 page's), and the game's time from the first frame to the home menu;
// and the main thread's share of a core on a still map. Last, the rows of the web goals in one
// table.
//   node tests/web/bench.js [RUNS [sizes|frames|startup|cpu]]     (tools/web.sh first; default: 7 runs, all)
// CHAINLINGS_SITE names another site folder (an older build, to compare); CHAINLINGS_SITE_BEFORE
// names one whose first frames and start-up are measured beside this one's, run for run, so that
// both see the same load on the machine.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const w = require('./site.js');

const RUNS = Number(process.argv[2] || 7);
const ONLY = process.argv[3];
const wanted = (part) => !ONLY || ONLY === part;
// DevTools' "Slow 4G" preset.
const SLOW_4G = { offline: false, latency: 562.5, downloadThroughput: (1.6 * 1024 * 1024 / 8) * 0.9, uploadThroughput: (750 * 1024 / 8) * 0.9 };
const BARE = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<body style="margin:0"><canvas id="c" style="width:100vw;height:100vh;display:block"></canvas><script>
const c = document.getElementById('c');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl');
gl.clearColor(0.1, 0.1, 0.15, 1); gl.clear(gl.COLOR_BUFFER_BIT);
window.firstFrameAt = performance.now();
</script></body>`;

// The bare SDL2 page, built when its source is newer than it, with the compressed copies the
// site's files have.
const ROOT = path.resolve(__dirname, '../..');
const BARE_SDL2 = path.join(ROOT, 'build-web/bare');
function buildBarePage() {
  const source = path.join(ROOT, 'bench/web/bare_page.cpp');
  const wasm = path.join(BARE_SDL2, 'bare.wasm');
  if (fs.existsSync(wasm) && fs.statSync(wasm).mtimeMs > fs.statSync(source).mtimeMs) return;
  fs.mkdirSync(BARE_SDL2, { recursive: true });
  const sdl = path.join(ROOT, 'build-web/sdl2');
  execFileSync('em++', ['-std=c++20', '-Oz', source, `-I${sdl}/include/SDL2`, `${sdl}/lib/libSDL2.a`, '-sENVIRONMENT=web',
                        '-sALLOW_MEMORY_GROWTH=1', '-sMAX_WEBGL_VERSION=1', '-o', path.join(BARE_SDL2, 'bare.js')],
               { stdio: 'inherit', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  fs.writeFileSync(path.join(BARE_SDL2, 'index.html'), `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<body style="margin:0"><canvas id="canvas" style="width:100vw;height:100vh;display:block"></canvas>
<script>var Module = { canvas: document.getElementById('canvas') };</script><script src="bare.js"></script></body>`);
  for (const name of ['index.html', 'bare.js', 'bare.wasm']) {
    const body = fs.readFileSync(path.join(BARE_SDL2, name));
    fs.writeFileSync(path.join(BARE_SDL2, `${name}.br`), zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }));
    fs.writeFileSync(path.join(BARE_SDL2, `${name}.gz`), zlib.gzipSync(body, { level: 9 }));
  }
}

function sizes() {
  const rows = [];
  const names = [];
  (function walk(dir) {
    for (const name of fs.readdirSync(path.join(w.SITE, dir)).sort()) {
      const rel = dir ? `${dir}/${name}` : name;
      if (fs.statSync(path.join(w.SITE, rel)).isDirectory()) walk(rel);
      else if (!/\.(br|gz)$/.test(rel)) names.push(rel);
    }
  })('');
  for (const name of names) {
    const body = fs.readFileSync(path.join(w.SITE, name));
    rows.push({
      name,
      raw: body.length,
      gzip: zlib.gzipSync(body, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    });
  }
  return rows;
}

// THROTTLE: { cpu: true } for 4x CPU slow-down, { net: true } for "Slow 4G" too.
async function firstFrame(browser, url, throttle) {
  const context = await browser.newContext(w.PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (throttle.net) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  }
  if (throttle.cpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 300000, polling: 50 });
  const at = await page.evaluate(() => window.firstFrameAt);
  await context.close();
  return at;
}

// The page's animation frames are counted from before it loads: a main thread busy decoding
// shows as frames missing.
// HOME false: a page without the game (the bare SDL2 page), its frames only.
async function startup(browser, url, home = true) {
  const context = await browser.newContext(w.PHONE);
  await context.addInitScript(() => {
    window.frameTimes = [];
    const tick = (t) => { window.frameTimes.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 300000, polling: 100 });
  const first = await page.evaluate(() => window.firstFrameAt);
  if (home) await page.waitForFunction(() => window.Module.console('scene').scene === 'HomeScene', null, { timeout: 300000, polling: 250 });
  else await page.waitForTimeout(3500);
  const homeAt = await page.evaluate(() => performance.now());
  const times = (await page.evaluate(() => window.frameTimes)).filter((t) => t >= first && t <= first + 3000);
  let longest = 0;
  for (let i = 1; i < times.length; ++i) longest = Math.max(longest, times[i] - times[i - 1]);
  await context.close();
  return { fps: times.length / 3, longest, home: homeAt - first };
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function stillMapCpu(browser, url) {
  const context = await browser.newContext(w.PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  await w.started(page);
  await w.waitForScene(page, 'HomeScene');
  await w.tapObject(page, cdp, 'MenuCanvas/PlayButton');
  await w.waitForScene(page, 'LevelSelect');
  await page.waitForTimeout(4000);
  await cdp.send('Performance.enable');
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const a = await metric();
  await page.waitForTimeout(10000);
  const b = await metric();
  await context.close();
  return (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp);
}

const figures = (xs) => `median ${median(xs).toFixed(0)} ms [${xs.map((x) => x.toFixed(0)).join(' ')}]`;

(async () => {
  const rows = sizes();
  if (wanted('sizes')) console.log('| file | raw | gzip | Brotli |\n|---|---:|---:|---:|');
  for (const r of rows) if (wanted('sizes')) console.log(`| ${r.name} | ${r.raw} | ${r.gzip} | ${r.brotli} |`);
  const total = (names) => rows.filter((r) => names.includes(r.name)).reduce((s, r) => s + r.brotli, 0);
  const firstScreen = ['index.html', 'page.js', 'page.css', 'chainlings.js', 'chainlings.wasm', 'chainlings.data', 'startup.webp'];
  // chainlings.data is the start-up package, startup.webp the splash's picture; the rest of the code and the art/ files
  // come after the first frame.
  const later = rows.map((r) => r.name).filter((name) => name.startsWith('art/') || name === 'chainlings.deferred.wasm');
  if (wanted('sizes')) {
    console.log(`first screen (Brotli, ${firstScreen.join(' + ')}): ${total(firstScreen)} bytes`);
    console.log(`after the first frame (Brotli, ${later.length} files: the rest of the code, art/): ${total(later)} bytes`);
  }

  if (wanted('frames')) buildBarePage();
  // Served compressed (the .br copies) and raw, as a simple host does; the bare SDL2 page by the same server.
  const sites = { compressed: await w.serve({ extra: { '/bare.html': BARE } }), raw: await w.serve({ extra: { '/bare.html': BARE }, encodings: [] }) };
  const bareSites = wanted('frames') ? { compressed: await w.serve({ site: BARE_SDL2 }), raw: await w.serve({ site: BARE_SDL2, encodings: [] }) } : {};
  const BEFORE = process.env.CHAINLINGS_SITE_BEFORE;
  const beforeSites = BEFORE && (wanted('frames') || wanted('startup')) ? { compressed: await w.serve({ site: BEFORE }), raw: await w.serve({ site: BEFORE, encodings: [] }) } : null;
  const site = sites.compressed;
  const browser = await w.launch();
  const goals = [];
  const FRAME_ROWS = [['unthrottled', {}, 'compressed'], ['4x CPU slow-down', { cpu: true }, 'compressed'],
                      ['4x CPU slow-down + Slow 4G', { cpu: true, net: true }, 'raw'],
                      ['4x CPU slow-down + Slow 4G', { cpu: true, net: true }, 'compressed']];
  for (const [label, throttle, served] of wanted('frames') ? FRAME_ROWS : []) {
    const game = [];
    const bare = [];
    const webgl = [];
    const before = [];
    for (let i = 0; i < RUNS; ++i) {
      bare.push(await firstFrame(browser, bareSites[served].url, throttle));
      if (beforeSites) before.push(await firstFrame(browser, beforeSites[served].url, throttle));
      game.push(await firstFrame(browser, sites[served].url, throttle));
      webgl.push(await firstFrame(browser, sites[served].url + 'bare.html', throttle));
    }
    if (beforeSites) console.log(`navigation to first frame, ${label}, served ${served}: ${BEFORE} ${figures(before)}`);
    const ratio = median(game) / median(bare);
    console.log(`navigation to first frame, ${label}, served ${served}: game ${figures(game)}, bare SDL2 page ${figures(bare)}, ` +
                `${ratio.toFixed(2)}x; bare WebGL page ${figures(webgl)}`);
    if (label === '4x CPU slow-down')
      goals.push(['web, 4x CPU: navigation to first frame, beside a bare SDL2 WebAssembly page', `${median(bare).toFixed(0)} ms`,
                  `${median(game).toFixed(0)} ms (${ratio.toFixed(2)}x)`, '<= 1.3x']);
  }
  if (wanted('startup')) {
    buildBarePage();
    const bareSite = await w.serve({ site: BARE_SDL2 });
    const runs = [];
    const bareRuns = [];
    const beforeRuns = [];
    for (let i = 0; i < RUNS; ++i) {
      bareRuns.push(await startup(browser, bareSite.url, false));
      if (beforeSites) beforeRuns.push(await startup(browser, beforeSites.compressed.url));
      runs.push(await startup(browser, site.url));
    }
    await bareSite.close();
    const startupLine = (label, rs) => `${label}, 4x CPU slow-down: frames a second in the 3 s after the first frame median ` +
      `${median(rs.map((r) => r.fps)).toFixed(1)} [${rs.map((r) => r.fps.toFixed(1)).join(' ')}], longest frame median ` +
      `${median(rs.map((r) => r.longest)).toFixed(0)} ms [${rs.map((r) => r.longest.toFixed(0)).join(' ')}], first frame to the home menu ` +
      `${figures(rs.map((r) => r.home))}`;
    if (beforeSites) console.log(startupLine(`start-up of ${BEFORE}`, beforeRuns));
    const m = (key) => median(runs.map((r) => r[key]));
    const b = (key) => median(bareRuns.map((r) => r[key]));
    console.log(`bare SDL2 page, 4x CPU slow-down: frames a second in the 3 s after its first frame median ${b('fps').toFixed(1)} ` +
                `[${bareRuns.map((r) => r.fps.toFixed(1)).join(' ')}], longest frame median ${b('longest').toFixed(0)} ms ` +
                `[${bareRuns.map((r) => r.longest.toFixed(0)).join(' ')}]`);
    console.log(startupLine('start-up', runs));
    goals.push(['web, 4x CPU: frames a second in the 3 s after the first frame', b('fps').toFixed(1), m('fps').toFixed(1), '>= 20'],
               ['web, 4x CPU: longest frame in those 3 s', `${b('longest').toFixed(0)} ms`, `${m('longest').toFixed(0)} ms`, '<= ~30 ms'],
               ['web, 4x CPU: first frame to the home menu (its 3 s start-up scene included)', '-', `${(m('home') / 1000).toFixed(1)} s`, '<= 5 s']);
  }
  const cpu = wanted('cpu') ? await stillMapCpu(browser, site.url) : 0;
  if (wanted('cpu')) console.log(`still map: main thread busy ${(cpu * 100).toFixed(2)} % of a core (CDP TaskDuration over 10 s)`);
  if (goals.length) {
    console.log(`\n| web row (medians of ${RUNS}) | bare | Chainlings | goal |\n|---|---|---|---|`);
    for (const row of goals) console.log(`| ${row.join(' | ')} |`);
  }
  await browser.close();
  for (const s of [...Object.values(sites), ...Object.values(bareSites), ...Object.values(beforeSites || {})]) await s.close();
})();
