// The page around the game on a phone: what it says when the browser lacks something, sound from
// the first touch, the back gesture, drawing only on change, and playing offline after a visit.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const w = require('./site.js');

let site;
let browser;
test.before(async () => {
  site = await w.serve();
  browser = await w.launch();
});
test.after(async () => {
  await browser.close();
  await site.close();
});

async function phonePage(...initScripts) {
  const context = await browser.newContext(w.PHONE);
  for (const script of initScripts) await context.addInitScript(script);
  const page = await context.newPage();
  return { context, page, cdp: await context.newCDPSession(page) };
}

test('a browser without WebAssembly or WebGL is told so instead of a blank page', async () => {
  const cases = [
    { lacks: 'WebAssembly', script: () => { delete window.WebAssembly; } },
    { lacks: 'WebGL', script: () => { HTMLCanvasElement.prototype.getContext = () => null; } },
  ];
  for (const { lacks, script } of cases) {
    const { context, page } = await phonePage(script);
    await page.goto(site.url);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.match(await message.textContent(), new RegExp(lacks));
    assert.strictEqual(await page.locator('#loading').isVisible(), false);
    await context.close();
  }
});

test('a start-up package cut short stops the start with a message that says why', async () => {
  const { context, page } = await phonePage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.route('**/chainlings.data', async (route) => {
    const body = await (await route.fetch()).body();
    await route.fulfill({ status: 200, contentType: 'application/octet-stream', body: body.subarray(0, body.length - 1000) });
  });
  await page.goto(site.url);
  const message = page.locator('#message');
  await message.waitFor({ state: 'visible' });
  assert.match(await message.textContent(), /could not start/);
  assert.ok(lines.some((l) => /start-up package could not be read: .*its list names \d+ bytes of files but it holds \d+/.test(l)), lines.join('\n'));
  await context.close();
});

// Sound held back until the page is touched, as phones' browsers do (this one, headless, would let
// it out at once).
const HOLD_SOUND = () => {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      this.suspend();
    }
  };
};

test('sound starts at the first touch, the back gesture and Escape are the back key, a still screen draws nothing', async () => {
  // Counts what reaches the canvas: clears and draws.
  const { context, page, cdp } = await phonePage(HOLD_SOUND, () => {
    window.canvasDraws = 0;
    const proto = WebGLRenderingContext.prototype;
    for (const name of ['clear', 'drawArrays', 'drawElements']) {
      const original = proto[name];
      proto[name] = function (...args) {
        ++window.canvasDraws;
        return original.apply(this, args);
      };
    }
  });
  await page.goto(site.url);
  await w.started(page);
  await w.waitForScene(page, 'HomeScene');
  const audio = () => page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext.state);
  await w.waitFor(page, 'sound held back', async () => (await audio()) === 'suspended');
  await page.evaluate(() => {
    const gesture = window.Module._engine_audio_gesture;
    window.gestures = 0;
    window.Module._engine_audio_gesture = () => (++window.gestures, gesture());
  });
  // The home menu starts its music (unheard yet) in its first frames.
  await w.waitFor(page, 'the menu music started', async () => (await w.gameConsole(page, 'sounds')).played.includes('menuMusic'));

  await w.tapObject(page, cdp, 'MenuCanvas/PlayButton');
  await w.waitFor(page, 'sound running', async () => (await audio()) === 'running');
  await w.waitForScene(page, 'LevelSelect');
  assert.strictEqual(await page.evaluate(() => window.gestures), 1, 'the game is told once that sound is let out');
  // The home menu's music goes on into the map: it is not started a second time.
  const played = (await w.gameConsole(page, 'sounds')).played;
  assert.ok(!played.includes('menuMusic'), `played after the touch: ${played}`);

  // Still once the map has settled: some seconds of frames without one draw.
  await page.waitForTimeout(3000);
  const before = await page.evaluate(() => window.canvasDraws);
  const frames = (await w.gameConsole(page, 'scene')).frame;
  await page.waitForTimeout(2000);
  assert.ok((await w.gameConsole(page, 'scene')).frame > frames + 10, 'the game keeps running frames');
  assert.strictEqual(await page.evaluate(() => window.canvasDraws), before, 'a still map draws nothing');

  await page.evaluate(() => history.back());
  await w.waitForScene(page, 'HomeScene');
  await w.tapObject(page, cdp, 'MenuCanvas/PlayButton');
  await w.waitForScene(page, 'LevelSelect');
  await page.keyboard.press('Escape');
  await w.waitForScene(page, 'HomeScene');
  // Nothing scrolled or zoomed on the way.
  assert.deepStrictEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
  await context.close();
});

test('a touch before the game has made its sound lets out the sound it makes after', async () => {
  const { context, page, cdp } = await phonePage(HOLD_SOUND);
  // The module is held until the touch is made, so the touch comes before the game's first frame.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/chainlings.wasm', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(site.url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.Module !== undefined);
  await w.touch(cdp, 'touchStart', { x: 195, y: 600 });
  await w.touch(cdp, 'touchEnd');
  assert.strictEqual(await page.evaluate(() => window.firstFrameAt), undefined, 'touched before the first frame');
  release();
  await w.started(page);
  await w.waitForScene(page, 'HomeScene');
  await w.waitFor(page, 'the menu music started', async () => (await w.gameConsole(page, 'sounds')).played.includes('menuMusic'));
  // The game's sound goes into a running context: no second touch is needed.
  await page.waitForTimeout(500);
  assert.deepStrictEqual(await page.evaluate(() => {
    const sdl = window.Module.SDL2;
    return { into: sdl.audio.scriptProcessorNode.context === sdl.audioContext, state: sdl.audioContext.state };
  }), { into: true, state: 'running' });
  await context.close();
});

test('after one visit the game starts and plays with the network cut', async () => {
  const { context, page, cdp } = await phonePage();
  await page.goto(site.url);
  await w.started(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await w.waitFor(page, 'the site cached', () => page.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 10;
  }));
  await context.setOffline(true);
  await page.reload({ waitUntil: 'commit' });
  await w.started(page);
  await w.waitForScene(page, 'HomeScene');
  await w.tapObject(page, cdp, 'MenuCanvas/PlayButton');
  await w.waitForScene(page, 'LevelSelect');
  await page.waitForTimeout(1500);
  await w.tapObject(page, cdp, 'MapCanvas/ScrollView/Pages/Page1/Level1');
  await page.waitForTimeout(800);
  await w.tapObject(page, cdp, 'ConfirmPlayMenu/ConfirmPlayPopup/PlayButton');
  await w.waitForScene(page, 'GameScene');
  const start = await w.waitFor(page, 'the level to start', async () => {
    const s = await w.gameConsole(page, 'stat');
    return s.isStarted && !s.isOnProcess ? s : null;
  });
  await w.drawChain(page, cdp, w.longestChain(await w.gameConsole(page, 'board'), [0, 1, 2, 3, 4]));
  await w.waitFor(page, 'a move made', async () => (await w.gameConsole(page, 'stat')).limitCount === start.limitCount - 1);
  await context.close();
});
