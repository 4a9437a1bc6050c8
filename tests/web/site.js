// Shared by the browser tests and the page-load measurement: serves build-web/site on 127.0.0.1
// and opens Debian's Chromium as a phone.
'use strict';
const path = require('node:path');
const { chromium } = require('playwright-core');
const { createServer } = require('../../tools/web_serve.js');

const SITE = process.env.CHAINLINGS_SITE || path.resolve(__dirname, '../../build-web/site');

// The site folder served as tools/web.sh serve does (tools/web_serve.js: its OPTIONS, e.g. a
// slow link or raw files only); OPTIONS.site serves another folder.
function serve(options = {}) {
  const server = createServer(options.site || SITE, options);
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }) });
    });
  });
}

const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
};

const BROWSER = {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--autoplay-policy=user-gesture-required'],
};

async function launch() {
  return chromium.launch(BROWSER);
}

// A browser with a profile of its own in PROFILE (not a private window), as a phone.
function launchProfile(profile) {
  return chromium.launchPersistentContext(profile, { ...BROWSER, ...PHONE });
}


// A served site and a browser, both closed when the test ends.
async function openBrowser(t) {
  const site = await serve();
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await site.close();
  });
  return { site, browser };
}

// The same, and one page in the given device.
async function openPage(t, device = PHONE) {
  const { site, browser } = await openBrowser(t);
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  return { site, browser, context, page, cdp };
}

// The game's console from the test: one command, its JSON answer.
function gameConsole(page, line) {
  return page.evaluate((command) => window.Module.console(command), line);
}

// Waits until the game runs (its storage read, its main started).
async function started(page) {
  await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 60000 });
}

async function waitFor(page, what, predicate, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await predicate();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

function waitForScene(page, name) {
  return waitFor(page, `scene ${name}`, async () => (await gameConsole(page, 'scene')).scene === name);
}

// Screen pixels of the game (the canvas's own) to the page's CSS pixels.
async function toPage(page, [x, y]) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: c.width / r.width };
  });
  return { x: box.left + x / box.scale, y: box.top + y / box.scale };
}

// Lets the game run at least one frame.
function nextFrame(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

async function touch(cdp, type, point) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [] });
}

// A finger tap on the centre of the object at PATH, once it is visible.
async function tapObject(page, cdp, path) {
  const found = await waitFor(page, `${path} visible`, async () => {
    const f = await gameConsole(page, `find ${path}`);
    return f.visible && (f.interactable === undefined || f.interactable) ? f : null;
  });
  const at = await toPage(page, found.screen);
  await touch(cdp, 'touchStart', at);
  await nextFrame(page);
  await touch(cdp, 'touchEnd');
  await nextFrame(page);
}

// A finger drawn through the centres of CELLS ([row, col] pairs), a frame at each.
async function drawChain(page, cdp, cells, { lift = true } = {}) {
  const points = [];
  for (const [r, c] of cells) points.push(await toPage(page, (await gameConsole(page, `cell ${r} ${c}`)).screen));
  await touch(cdp, 'touchStart', points[0]);
  await nextFrame(page);
  for (const p of points.slice(1)) {
    await touch(cdp, 'touchMove', p);
    await nextFrame(page);
  }
  if (lift) {
    await touch(cdp, 'touchEnd');
    await nextFrame(page);
  }
}

// The longest chain of one colour among WANTED colours (8-neighbour steps), or null.
function longestChain(board, wanted) {
  const rows = board.kind.length;
  const cols = board.kind[0].length;
  const ok = (r, c) => r >= 0 && c >= 0 && r < rows && c < cols && board.selectable[r][c] && board.kind[r][c] >= 1 && board.kind[r][c] <= 6;
  let best = null;
  let budget = 0;
  const seen = new Set();
  const path = [];
  function walk(r, c, colour) {
    if (--budget < 0) return;
    path.push([r, c]);
    seen.add(r * cols + c);
    if (!best || path.length > best.length) best = path.slice();
    for (let dr = -1; dr <= 1; ++dr)
      for (let dc = -1; dc <= 1; ++dc) {
        const nr = r + dr, nc = c + dc;
        if ((dr || dc) && ok(nr, nc) && board.color[nr][nc] === colour && !seen.has(nr * cols + nc)) walk(nr, nc, colour);
      }
    seen.delete(r * cols + c);
    path.pop();
  }
  for (let r = 0; r < rows; ++r)
    for (let c = 0; c < cols; ++c)
      if (ok(r, c) && wanted.includes(board.color[r][c])) {
        budget = 20000;
        walk(r, c, board.color[r][c]);
      }
  return best && best.length >= 3 ? best : null;
}

// Opens level 1 from the map through the console, its board settled. It runs the frames at once,
// so the art the game scene waits for must be in first.
async function openLevel1(page) {
  await page.waitForFunction(() => window.laterArtAt !== undefined, null, { timeout: 60000 });
  await page.evaluate(() => {
    const run = (line) => window.Module.console(line);
    run('load LevelSelect');
    run('frames 30');
    run('press MapCanvas/ScrollView/Pages/Page1/Level1');
    run('frames 30');
    run('press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton');
    run('frames 70');
    run('settle');
  });
}

// Wins level 1 through the console: it wants ten blue and ten green, a snake of twelve of each.
// True once the win is saved; it returns at the frame of the save.
async function winLevel1(page) {
  await openLevel1(page);
  return page.evaluate(() => {
    const run = (line) => window.Module.console(line);
    for (const colour of [0, 1]) {
      const cells = [];
      for (let c = 0; c < 6; ++c) cells.push([0, c]);
      for (let c = 5; c >= 0; --c) cells.push([1, c]);
      cells.forEach(([r, c]) => run(`place ${r} ${c} 1 ${colour}`));
      run('drag ' + cells.map(([r, c]) => `${r},${c}`).join(' '));
      run('settle');
    }
    for (let frames = 0; frames < 4000; frames += 5) {
      const unlocked = run('prefs').entries['LevelUnlocked-2'];
      if (unlocked && unlocked.value === true) return true;
      run('frames 5');
    }
    return false;
  });
}

// Plays the level on screen to its end by touch, each time the longest chain that serves an
// objective still open; `firstChain` runs with the first chain held down, before the finger lifts.
async function playByTouch(page, cdp, { firstChain } = {}) {
  for (let move = 0, drawn = false; move < 40; ++move) {
    const stat = await waitFor(page, 'the board to settle', async () => {
      const s = await gameConsole(page, 'stat');
      return s.isEnded || !s.isOnProcess ? s : null;
    });
    if (stat.isEnded) return stat;
    const wanted = [0, 1, 2, 3, 4].filter((c) => stat.objectives[c] > stat.collected[c]);
    const board = await gameConsole(page, 'board');
    // With no chain of a colour still wanted, any chain is a move; a board with none is shuffled.
    const chain = (wanted.length && longestChain(board, wanted)) || longestChain(board, [0, 1, 2, 3, 4]);
    if (!chain) {
      await page.waitForTimeout(500);
      continue;
    }
    if (!drawn && firstChain) {
      await drawChain(page, cdp, chain, { lift: false });
      await firstChain();
      await touch(cdp, 'touchEnd');
    } else {
      await drawChain(page, cdp, chain);
    }
    drawn = true;
    await page.waitForTimeout(200);
  }
  return gameConsole(page, 'stat');
}

// The share of a screenshot's commonest colour in a band across it (TOP and HEIGHT as fractions
// of its height), counted in PAGE: a screen drawn without part of its art shows plain ground there.
function commonestColourShare(page, png, top = 0.2, height = 0.6) {
  return page.evaluate(async ({ data, top, height }) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const y = Math.round(bitmap.height * top), rows = Math.round(bitmap.height * height);
    const pixels = new Uint32Array(context.getImageData(0, y, bitmap.width, rows).data.buffer);
    const counts = new Map();
    let most = 0;
    for (const p of pixels) {
      const n = (counts.get(p) || 0) + 1;
      counts.set(p, n);
      if (n > most) most = n;
    }
    return most / pixels.length;
  }, { data: png.toString('base64'), top, height });
}

module.exports = { serve, openLevel1, winLevel1, launch, launchProfile, PHONE, SITE, gameConsole, started, waitFor, waitForScene, toPage, nextFrame, touch, tapObject, drawChain, longestChain, playByTouch, openBrowser, openPage, commonestColourShare };
