// The page around the game: checks what the browser can do, shows the loading bar, starts the
// game's script, and turns the browser's back gesture into the game's back key.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var loaded = document.getElementById('loaded');
  var message = document.getElementById('message');

  function tell(text) {
    loading.classList.add('hidden');
    message.textContent = text;
    message.classList.remove('hidden');
  }

  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    tell('Chainlings needs a browser with WebAssembly. Please update your browser, or try another one.');
    return;
  }
  if (!hasWebGL()) {
    tell('Chainlings needs WebGL, which this browser has turned off or does not have. ' +
         'Please turn on hardware acceleration, or try another browser.');
    return;
  }

  var canvas = document.getElementById('canvas');
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    tell('The graphics stopped working. Reload the page to play on.');
  });
  // iOS zooms on pinch even with user-scalable=no.
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  window.Module = {
    canvas: canvas,
    // Emscripten reports the data download as "… (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) loaded.style.width = Math.min(100, 100 * Number(m[1]) / Number(m[2])) + '%';
    },
    onFirstFrame: function () {
      window.firstFrameAt = performance.now();
      loaded.style.width = '100%';
      loading.classList.add('hidden');
      window.dispatchEvent(new Event('gamefirstframe'));
      // The rest of the art, while the start-up scene shows; the game waits for it there.
      var later = document.createElement('script');
      later.src = 'chainlings-later.js';
      later.onerror = function () { console.error('The rest of the game could not be loaded.'); };
      document.body.appendChild(later);
    },
    onGameQuit: function () {
      leaving = true;
      tell('Thanks for playing.');
      // Past the game's extra entry to the page before it; nothing happens when there is none.
      history.go(-2);
    },
    onAbort: function () {
      tell('Chainlings could not start. Reload the page to try again.');
    },
    // What a notch, rounded corners or a home indicator cover, in the canvas's pixels, for a
    // side: 0 top, 1 right, 2 bottom, 3 left.
    safeInset: function (side) {
      var inset = parseFloat(getComputedStyle(safeArea)[['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'][side]]);
      var ratio = canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
      return Math.round((inset || 0) * ratio);
    },
  };
  // The page's safe-area insets, measured as the padding of an element that is never seen.
  var safeArea = document.createElement('div');
  safeArea.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(safeArea);

  // One extra history entry stands between the game and the previous page: going back pops it,
  // the game gets its back key, and the entry is put back.
  var leaving = false;
  history.pushState({ game: true }, '');
  window.addEventListener('popstate', function () {
    if (leaving) return;
    if (window.Module._engine_back_key) window.Module._engine_back_key();
    history.pushState({ game: true }, '');
  });

  // Browsers hold sound back until the player first touches the page. At that touch the game
  // drops the effects it started unheard and fades its music in; the browser lets sound out.
  var gestures = ['pointerdown', 'touchstart', 'mousedown', 'keydown'];
  function firstGesture() {
    gestures.forEach(function (type) { window.removeEventListener(type, firstGesture, true); });
    var sdl = window.Module.SDL2;
    var held = !(sdl && sdl.audioContext && sdl.audioContext.state === 'running');
    if (held && window.Module._engine_audio_gesture) window.Module._engine_audio_gesture();
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  gestures.forEach(function (type) { window.addEventListener(type, firstGesture, true); });

  // The service worker keeps the site for playing offline.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('No offline play:', e); });
    });
  }

  var script = document.createElement('script');
  script.src = 'chainlings.js';
  script.onerror = function () { tell('Chainlings could not be loaded. Check the connection and reload.'); };
  document.body.appendChild(script);
})();
