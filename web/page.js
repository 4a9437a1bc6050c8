// The page around the game: checks what the browser can do, fetches the game's files under one
// progress bar, starts the game, turns the browser's back gesture into the game's back key, and
// keeps the site for offline play once everything is in.
(function () {
  'use strict';
  // tools/web.sh fills these in: the build's name; the files of the first screen with their sizes;
  // the later art in the order the scenes need it, each as [its path in the game's files, its
  // size, the files it is served in]; the part of the game's code the start-up scene does not
  // run, as [its file, its size] (null in a build that keeps all its code in one module).
  var BUILD = '@BUILD@';
  window.chainlingsBuild = BUILD;
  var FIRST = @FIRST@;
  var LATER = @LATER@;
  var DEFERRED = @DEFERRED@;

  var loading = document.getElementById('loading');
  var loaded = document.getElementById('loaded');
  var message = document.getElementById('message');

  // The page's own words come from the game's catalogue once it has loaded its language
  // (Module.pageTexts, by name); English before that.
  function said(name, english) {
    var texts = window.Module && window.Module.pageTexts;
    return (texts && texts[name]) || english;
  }

  function tell(text) {
    loading.classList.add('hidden');
    message.textContent = text;
    message.classList.remove('hidden');
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    tell('Chainlings needs a browser with WebAssembly. Please update your browser, or try another one.');
    return;
  }

  // One bar over every byte the player waits for: the first screen, then the later art.
  var total = 0;
  var got = 0;
  Object.keys(FIRST).forEach(function (name) { total += FIRST[name]; });
  LATER.forEach(function (file) { total += file[1]; });
  if (DEFERRED) total += DEFERRED[1];
  function progress(bytes) {
    got += bytes;
    loaded.style.width = Math.min(100, 100 * got / total) + '%';
  }

  // What this page fetched goes into the build's cache, so the service worker never fetches it again.
  var store = window.caches && !(navigator.serviceWorker && navigator.serviceWorker.controller)
    ? caches.open('chainlings-' + BUILD).catch(function () { return null; })
    : Promise.resolve(null);

  function wait(ms) { return new Promise(function (resolve) { setTimeout(resolve, ms); }); }

  // Moves the bar as a copy of a file's body comes; a broken download takes its bytes back off.
  function count(response) {
    var reader = response.body.getReader();
    var read = 0;
    (function next() {
      reader.read().then(function (part) {
        if (part.done) return;
        read += part.value.length;
        progress(part.value.length);
        next();
      }, function () {
        progress(-read);
      });
    })();
  }

  // Fetches URL and hands the response to USE, whose body the browser reads itself (a copy moves
  // the bar, another goes into the cache); a failure is tried again, later each time, however
  // long the file takes: nothing is given up while the page is open.
  function fetchWith(url, use) {
    var delay = 500;
    function attempt() {
      return fetch(url).then(function (response) {
        if (!response.ok) throw new Error(url + ': ' + response.status);
        var copy = response.clone();
        store.then(function (cache) { if (cache) cache.put(url, copy).catch(function () {}); });
        count(response.clone());
        return use(response);
      }).catch(function (error) {
        console.info('Fetching ' + url + ' again: ' + error);
        return wait(delay).then(function () {
          delay = Math.min(delay * 2, 15000);
          return attempt();
        });
      });
    }
    return attempt();
  }
  function bytesOf(response) { return response.arrayBuffer(); }

  // The module compiles while it downloads, off the page's thread.
  var compiling;
  var compileAsked = new Promise(function (resolve) { compiling = resolve; });
  var module = fetchWith('chainlings.wasm', function (response) {
    compiling();
    return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
                                        : response.arrayBuffer().then(function (b) { return WebAssembly.compile(b); });
  });
  var startupPackage = fetchWith('chainlings.data', bytesOf);
  // The saved progress's database, which index.html has begun to open (web/pre.js reads it).
  var storageDatabase = window.chainlingsStorage || null;
  var startupWebP = fetchWith('startup.webp', bytesOf);

  // The game's own WebGL context: it tells whether the browser has WebGL, and the game draws with
  // it (Module.preinitializedWebGLContext) instead of making another. Making one keeps the page's
  // thread busy for a while, so it waits until the module compiles and the start-up picture
  // decodes elsewhere. The game's drawing needs no alpha, depth or stencil in the canvas.
  var canvas = document.getElementById('canvas');
  var context = Promise.all([compileAsked, startupWebP]).then(function () {
    var gl = null;
    try {
      var attributes = { alpha: false, depth: false, stencil: false, antialias: false };
      gl = window.WebGLRenderingContext && (canvas.getContext('webgl', attributes) || canvas.getContext('experimental-webgl', attributes));
    } catch (e) {
      gl = null;
    }
    if (!gl) {
      tell('Chainlings needs WebGL, which this browser has turned off or does not have. ' +
           'Please turn on hardware acceleration, or try another browser.');
      return null;
    }
    window.Module.preinitializedWebGLContext = gl;
    return gl;
  });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    tell(said('contextLost', 'The graphics stopped working. Reload the page to play on.'));
  });
  // iOS zooms on pinch even with user-scalable=no.
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  // The later pictures decode in a worker, with the browser's own decoder, so that no frame waits
  // for one; the game takes their pixels from Module.pictures (by path) when they are in. They are
  // read back through WebGL with straight alpha, as the game's own decoder gives them: a canvas's
  // pixels are premultiplied, which loses colour where alpha is low. Where the browser cannot do
  // that in a worker, the game decodes the files itself.
  function decoder() {
    // Made at once, while the start-up picture is still on its way.
    var gl = null;
    try {
      gl = new OffscreenCanvas(1, 1).getContext('webgl', { antialias: false, depth: false, premultipliedAlpha: false });
    } catch (e) {
      gl = null;
    }
    function decode(bytes, type) {
      return createImageBitmap(new Blob([bytes], { type: type }),
                               { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }).then(function (bitmap) {
        if (!gl) throw new Error('no WebGL in a worker');
        var texture = gl.createTexture();
        gl.bindTexture(gl.TEXTURE_2D, texture);
        gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
        gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
        var frame = gl.createFramebuffer();
        gl.bindFramebuffer(gl.FRAMEBUFFER, frame);
        gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
        // The texture's first row is the picture's top one, and so is the first row read.
        var pixels = new Uint8Array(bitmap.width * bitmap.height * 4);
        gl.readPixels(0, 0, bitmap.width, bitmap.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
        gl.deleteFramebuffer(frame);
        gl.deleteTexture(texture);
        var picture = { width: bitmap.width, height: bitmap.height, pixels: pixels };
        bitmap.close();
        return picture;
      });
    }
    self.onmessage = function (e) {
      decode(e.data.bytes, e.data.type).then(function (picture) {
        picture.id = e.data.id;
        self.postMessage(picture, [picture.pixels.buffer]);
      }, function (error) {
        self.postMessage({ id: e.data.id, error: String(error) });
      });
    };
  }
  var worker = null;
  try {
    if (typeof OffscreenCanvas !== 'function' || typeof createImageBitmap !== 'function') throw new Error('no OffscreenCanvas');
    worker = new Worker(URL.createObjectURL(new Blob(['(' + decoder + ')()'], { type: 'text/javascript' })));
  } catch (e) {
    console.info('The game decodes its pictures itself: ' + e.message);
  }
  var decodings = {};
  var decodingId = 0;
  if (worker) {
    worker.onmessage = function (e) {
      var done = decodings[e.data.id];
      delete decodings[e.data.id];
      if (e.data.error) done.reject(new Error(e.data.error));
      else done.resolve(e.data);
    };
  }
  // A picture file's bytes (a copy goes to the worker) to its straight RGBA pixels, rows from the top.
  function decodePicture(bytes, type) {
    if (!worker) return Promise.reject(new Error('no decoding worker'));
    var copy = bytes.slice();
    return new Promise(function (resolve, reject) {
      var id = ++decodingId;
      decodings[id] = { resolve: resolve, reject: reject };
      worker.postMessage({ id: id, bytes: copy, type: type || 'image/png' }, [copy.buffer]);
    });
  }

  // The browser's image decoder, where it has one, decodes off the page's thread and hands over
  // straight alpha itself: much sooner than the worker, whose WebGL context and read-back come first.
  function decodeOnPage(bytes, type) {
    var decoding = null;
    return new Promise(function (resolve) {
      decoding = new ImageDecoder({ data: bytes, type: type, premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      resolve(decoding.decode());
    }).then(function (result) {
      var frame = result.image;
      var width = frame.displayWidth;
      var height = frame.displayHeight;
      var format = frame.format;
      var pixels = new Uint8Array(width * height * 4);
      var copied = format === 'RGBA' || format === 'BGRA'
        ? frame.copyTo(pixels, { layout: [{ offset: 0, stride: width * 4 }] })
        : Promise.reject(new Error('pixels as ' + format));
      return copied.then(function () {
        if (format === 'BGRA') {
          var words = new Uint32Array(pixels.buffer);
          for (var i = 0; i < words.length; ++i) {
            var v = words[i];
            words[i] = (v & 0xff00ff00) | ((v & 0xff) << 16) | ((v >>> 16) & 0xff);
          }
        }
        return { width: width, height: height, pixels: pixels };
      }).finally(function () { frame.close(); });
    }).finally(function () { if (decoding) decoding.close(); });
  }

  var pictures = {};
  function decodeLater(path, bytes) {
    if (!worker || !/\.png$/.test(path)) return;
    pictures[path] = {};
    decodePicture(bytes).then(function (picture) {
      pictures[path] = picture;
    }, function (error) {
      console.info('The game decodes ' + path + ' itself: ' + error);
      delete pictures[path];
    });
  }

  // The start-up picture comes as a WebP, smaller than its PNG, decoded here before the game
  // starts: the game finds its pixels under the PNG's name. Where that fails, the PNG itself goes
  // into the game's files and the game decodes it.
  var STARTUP_PICTURE = '/data/baked/startup.png';
  var startupPng = null;
  var startupPicture = startupWebP.then(function (bytes) {
    return decodeOnPage(bytes, 'image/webp').catch(function () { return decodePicture(new Uint8Array(bytes), 'image/webp'); });
  }).then(function (picture) {
    pictures[STARTUP_PICTURE] = picture;
  }, function (error) {
    console.info('The game decodes its start-up picture itself: ' + error);
    return fetchWith('startup.png', bytesOf).then(function (bytes) { startupPng = new Uint8Array(bytes); });
  });

  // A file written into the game's files, with its folders.
  function intoGame(path, bytes) {
    var slash = path.lastIndexOf('/');
    window.Module.FS_createPath('/', path.slice(1, slash), true, true);
    window.Module.FS_createDataFile(path.slice(0, slash), path.slice(slash + 1), bytes, true, true, true);
  }

  // The rest of the game's code comes first after the first frame and compiles as soon as it is
  // in; the start-up scene waits for it before it leaves (Module.codeArrived). A call into it
  // before then (the glue's placeholders call Module.loadSplitModule) takes it at once: the bytes
  // if they are in, else a synchronous request (web/pre.js). Slower, never wrong.
  var code = { bytes: null, compiled: null, instance: null };
  var codeDone;
  var codeLoaded = new Promise(function (resolve) { codeDone = resolve; });
  function instantiateCode() {
    if (code.instance) return;
    if (!code.compiled) {
      console.info('The game needs code that is still on its way; it takes it at once.');
      code.compiled = new WebAssembly.Module(code.bytes || window.Module.bytesNow(DEFERRED[0]));
    }
    code.instance = new WebAssembly.Instance(code.compiled, { primary: window.Module.asm });
    codeDone();
  }
  function fetchCode() {
    if (!DEFERRED) {
      codeDone();
      return Promise.resolve();
    }
    return fetchWith(DEFERRED[0], bytesOf).then(function (bytes) {
      if (code.instance) return;
      code.bytes = new Uint8Array(bytes);
      return WebAssembly.compile(bytes).then(function (compiled) {
        code.compiled = code.compiled || compiled;
        instantiateCode();
      });
    });
  }

  // The later art, in order, two files at a time (the code first in one of the two lanes), each
  // written into the game's files when it is whole: a scene waits only for its own.
  var laterDone;
  var laterLoaded = new Promise(function (resolve) { laterDone = resolve; });
  function fetchLater() {
    var next = 0;
    var left = LATER.length;
    function one() {
      if (next >= LATER.length) return Promise.resolve();
      var file = LATER[next++];
      return Promise.all(file.slice(2).map(function (part) { return fetchWith(part, bytesOf); })).then(function (parts) {
        var whole = new Uint8Array(file[1]);
        var at = 0;
        parts.forEach(function (part) {
          whole.set(new Uint8Array(part), at);
          at += part.byteLength;
        });
        decodeLater(file[0], whole);
        intoGame(file[0], whole);
        if (--left === 0) laterDone();
        return one();
      });
    }
    if (!left) laterDone();
    fetchCode().then(one);
    one();
  }

  window.Module = {
    canvas: canvas,
    pictures: pictures,
    decodePicture: decodePicture,
    decodeOnPage: decodeOnPage,
    locateFile: function (path) { return path; },
    // The glue unpacks the start-up package into the game's files (web/pre.js).
    startupPackage: startupPackage,
    storageDatabase: storageDatabase,
    // The game starts once its start-up picture is decoded, or its PNG is in the game's files.
    preRun: [function () {
      window.Module.addRunDependency('start-up picture');
      startupPicture.then(function () {
        if (startupPng) intoGame(STARTUP_PICTURE, startupPng);
        window.Module.removeRunDependency('start-up picture');
      });
    }],
    loadSplitModule: instantiateCode,
    codeArrived: function () { return !!code.instance || !DEFERRED; },
    instantiateWasm: function (imports, receive) {
      Promise.all([module, context]).then(function (ready) {
        if (!ready[1]) return;
        return WebAssembly.instantiate(ready[0], imports).then(function (instance) { receive(instance, ready[0]); });
      }).catch(function (error) {
        console.error('The game could not start: ' + error);
        tell(said('failed', 'Chainlings could not start. Reload the page to try again.'));
      });
      return {};
    },
    // The game's log lines at their own level ("[info] ..." from the game's standard error).
    printErr: function (text) {
      var level = /^\[(info|warning|error)\]/.exec(text);
      // The glue's own lines about taking the rest of the code early say what the page said.
      var early = /^(placeholder function called|instantiated deferred module)/.test(text);
      var log = { info: console.info, warning: console.warn, error: console.error }[level ? level[1] : early ? 'info' : 'warning'];
      log.call(console, text);
    },
    onFirstFrame: function () {
      window.firstFrameAt = performance.now();
      window.dispatchEvent(new Event('gamefirstframe'));
      // The splash shows the bar on while the later art comes.
      loading.classList.add('over');
      fetchLater();
      // The tab's icon, an SVG the page's thread parses and draws: after the first frame, not before it.
      var icon = document.createElement('link');
      icon.rel = 'icon';
      icon.type = 'image/svg+xml';
      icon.href = 'icon.svg';
      document.head.appendChild(icon);
    },
    onGameQuit: function () {
      leaving = true;
      tell(said('quit', 'Thanks for playing.'));
      leave();
    },
    onAbort: function () {
      tell(said('failed', 'Chainlings could not start. Reload the page to try again.'));
    },
    onPageTexts: function () {
      update.textContent = said('update', update.textContent);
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

  laterLoaded.then(function () { window.laterArtAt = performance.now(); });
  Promise.all([laterLoaded, codeLoaded]).then(function () {
    loaded.style.width = '100%';
    loading.classList.add('hidden');
    keepOffline();
  });

  // Progress carried to another device or build as a file: a download, and a file picked to
  // import, which says what it will change and asks before it replaces anything.
  var CARRIED = '/tmp/chainlings-progress.txt';
  // The game's settings screen asks for these two: a file of the game's as a download, and a file
  // the player picks, written into the game's files and handed to the game as a dropped file.
  window.Module.offerDownload = function (path, name) {
    var text = window.Module.readGameFile(path);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = name;
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    return text;
  };
  window.Module.pickFile = function (path) {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.onchange = function () {
      if (!input.files[0]) return;
      input.files[0].text().then(function (text) {
        window.Module.writeGameFile(path, text);
        window.Module.console('drop ' + path);
      });
    };
    input.click();
  };
  window.Module.exportProgress = function () {
    var answer = window.Module.console('progress export ' + CARRIED);
    if (answer.error) {
      console.error('The progress could not be exported: ' + answer.error);
      return null;
    }
    return window.Module.offerDownload(CARRIED, 'chainlings-progress.txt');
  };
  window.Module.importProgress = function (text) {
    window.Module.writeGameFile(CARRIED, text);
    var answer = window.Module.console('progress import ' + CARRIED);
    if (!answer.ok) {
      alert(answer.message || answer.error);
      return Promise.resolve(false);
    }
    if (!confirm(answer.question)) return Promise.resolve(false);
    window.Module.console('progress import ' + CARRIED + ' yes');
    // Started again on the imported progress, once it is written.
    return window.Module.storageSettled().then(function () {
      location.reload();
      return true;
    });
  };
  window.Module.pickProgress = function () {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.onchange = function () {
      if (input.files[0]) input.files[0].text().then(window.Module.importProgress);
    };
    input.click();
  };

  // One extra history entry stands between the game and the previous page: going back pops it,
  // the game gets its back key, and the entry is put back.
  var leaving = false;
  var pageBefore = history.length > 1;
  history.pushState({ game: true }, '');
  window.addEventListener('popstate', function () {
    if (leaving) return;
    if (window.Module._engine_back_key) window.Module._engine_back_key();
    history.pushState({ game: true }, '');
  });
  // Quitting goes back past the game's entry to the page before it. With none (a tab opened at the
  // game, an installed app) the window closes where the browser lets a page close it; where it
  // does not, the game starts again rather than leaving a page that does nothing.
  function leave() {
    if (pageBefore) {
      history.go(-2);
      return;
    }
    window.close();
    setTimeout(function () { location.replace(location.href.split('#')[0]); }, 300);
  }

  // Browsers hold sound back until the player first touches the page. At that touch the game
  // drops the effects it started unheard and fades its music in; the browser lets sound out. The
  // game makes its sound after its first frame: a touch before that makes the audio context it
  // then takes (SDL takes Module.SDL2.audioContext where there is one), let out by the touch.
  var gestures = ['pointerdown', 'touchstart', 'mousedown', 'keydown'];
  function firstGesture() {
    gestures.forEach(function (type) { window.removeEventListener(type, firstGesture, true); });
    var sdl = window.Module.SDL2 = window.Module.SDL2 || {};
    var held = !(sdl.audioContext && sdl.audioContext.state === 'running');
    // Before the game runs it has started nothing unheard.
    if (held && window.Module.calledRun) window.Module._engine_audio_gesture();
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!sdl.audioContext && Context) sdl.audioContext = new Context();
    if (sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  gestures.forEach(function (type) { window.addEventListener(type, firstGesture, true); });

  // The service worker keeps the site for playing offline. It is registered once every file is
  // in, so that it finds them in the cache instead of fetching them beside the first screen.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      watchForUpdates(registration);
      // Asked again whenever the player comes back to the game, and every half hour.
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'visible') registration.update().catch(function () {});
      });
      setInterval(function () { registration.update().catch(function () {}); }, 30 * 60 * 1000);
    }).catch(function (e) { console.warn('No offline play:', e); });
  }

  // A new build on the server installs beside this one; the player is told, and a tap takes it at
  // once: at a safe moment (never in the middle of a level), with the progress written first. A
  // player who ignores it gets the new build the next time the game starts.
  var update = document.getElementById('update');
  function watchForUpdates(registration) {
    function offer(worker) {
      if (!navigator.serviceWorker.controller) return;
      update.classList.remove('hidden');
      update.onclick = function () {
        update.classList.add('hidden');
        whenSafe(function () {
          navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
          worker.postMessage('take over');
        });
      };
    }
    if (registration.waiting) offer(registration.waiting);
    registration.addEventListener('updatefound', function () {
      var worker = registration.installing;
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed') offer(worker);
      });
    });
  }
  function whenSafe(then) {
    var scene = window.Module.console ? window.Module.console('scene').scene : '';
    if (scene === 'GameScene') {
      setTimeout(function () { whenSafe(then); }, 500);
      return;
    }
    (window.Module.storageSettled ? window.Module.storageSettled() : Promise.resolve()).then(then);
  }

  // The game's script (the glue) runs as soon as it is in, while the module still compiles: it
  // waits for the module, the start-up package and the picture itself. A script that cannot be
  // fetched is asked for again, later each time.
  function runGlue(delay) {
    var script = document.createElement('script');
    script.src = 'chainlings.js';
    script.onload = function () { progress(FIRST['chainlings.js']); };
    script.onerror = function () {
      script.remove();
      console.info('Fetching chainlings.js again');
      setTimeout(function () { runGlue(Math.min(delay * 2, 15000)); }, delay);
    };
    document.body.appendChild(script);
  }
  runGlue(500);
})();
