// The page's side of the web backend (linked with --js-library): canvases for the windows,
// the input the page receives as a queue the program reads, CSS cursors, Web Audio.
// Nothing here runs on its own while the page is idle: the only timers are the program's
// wait and the frames of an animated cursor while it is shown.

mergeInto(LibraryManager.library, {
  $LVPage__postset: 'LVPage.init();',
  $LVPage: {
    queue: [],
    waking: null,   // resumes the program's wait
    presents: 0,    // rectangles put, when the first and the last were (for tests and figures)
    firstPresent: 0,
    lastPresent: 0,
    canvases: {},
    cursors: {},
    nextCursor: 1,
    cursorTimer: 0,
    pointerShown: true,
    cursorValue: 'default',
    cursorFrames: ['default'], // the pointer's pictures as CSS values, shown in turn
    cursorFrameMs: 0,
    captured: false,
    buttons: 0,
    audio: null,
    playing: null,
    sounds: {},
    layer: null,
    restoreBar: null,
    screenSeen: '',    // the screen's size when last looked at

    init: function () {
      if (typeof window === 'undefined') return;
      var page = LVPage;
      page.layer = document.getElementById('lorvanta-screen') || document.body;
      var mods = function (e) {
        return (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0);
      };
      var pointer = function (kind) {
        return function (e) {
          // The page's own elements (the restore bar, the notes) keep their clicks.
          if (e.target && e.target.dataset && e.target.dataset.lvPage) return;
          if (kind === 1) {
            page.unlockAudio();
            // A drag that leaves the page keeps its moves and its release.
            if (e.target && e.target.setPointerCapture) {
              try { e.target.setPointerCapture(e.pointerId); } catch (err) {}
            }
          }
          if (kind !== 3) e.preventDefault();
          page.push([kind, Math.floor(e.clientX), Math.floor(e.clientY), e.button, mods(e), 0, 0]);
        };
      };
      window.addEventListener('pointerdown', pointer(1));
      window.addEventListener('pointerup', pointer(2));
      window.addEventListener('pointermove', function (e) {
        // Every move the browser merged into this one is of no use: the last counts.
        page.push([3, Math.floor(e.clientX), Math.floor(e.clientY), 0, mods(e), 0, 0]);
      });
      window.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      window.addEventListener('keydown', function (e) {
        var key = page.virtualKey(e);
        var ch = e.key.length === 1 ? e.key.codePointAt(0) : (key === 13 || key === 8 || key === 9 ? key : 0);
        if (key === 0 && ch === 0) return;
        if (!e.ctrlKey && !e.altKey && !e.metaKey) e.preventDefault();
        page.unlockAudio();
        page.push([4, 0, 0, 0, mods(e), key, e.ctrlKey || e.altKey || e.metaKey ? 0 : ch]);
      });
      window.addEventListener('keyup', function (e) {
        var key = page.virtualKey(e);
        if (key !== 0) page.push([5, 0, 0, 0, mods(e), key, 0]);
      });
      window.addEventListener('focus', function () { page.push([6, 0, 0, 0, 0, 0, 0]); });
      window.addEventListener('blur', function () { page.push([7, 0, 0, 0, 0, 0, 0]); });
      // The window's size changes with zoom, side panels and the player's resizing: only a
      // change of the screen itself is a change of resolution. Browsers tell of one by a
      // resize or the screen's change event, where they have it; the program's waits look too.
      page.screenSeen = page.screenSize();
      window.addEventListener('resize', page.checkScreen);
      if (window.screen && window.screen.addEventListener) window.screen.addEventListener('change', page.checkScreen);
    },

    screenSize: function () { return window.screen ? window.screen.width + 'x' + window.screen.height : ''; },

    checkScreen: function () {
      var size = LVPage.screenSize();
      if (size === LVPage.screenSeen) return;
      LVPage.screenSeen = size;
      LVPage.push([8, 0, 0, 0, 0, 0, 0]);
    },

    virtualKey: function (e) {
      var named = { Backspace: 8, Tab: 9, Enter: 13, Escape: 27, ' ': 32,
                    ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };
      if (e.key in named) return named[e.key];
      if (/^Key[A-Z]$/.test(e.code)) return e.code.charCodeAt(3);
      if (/^Digit[0-9]$/.test(e.code)) return e.code.charCodeAt(5);
      return 0;
    },

    push: function (record) {
      LVPage.queue.push(record);
      LVPage.wake();
    },

    wake: function () {
      var waking = LVPage.waking;
      if (waking) {
        LVPage.waking = null;
        waking();
      }
    },

    // Browsers start audio only after a gesture: the first press or key.
    unlockAudio: function () {
      var page = LVPage;
      if (!page.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        page.audio = new Context();
      }
      if (page.audio.state === 'suspended') page.audio.resume();
    },

    // A RIFF WAVE of 8- or 16-bit PCM as an AudioBuffer; null for anything else.
    decodeWave: function (bytes) {
      var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
      var tag = function (at) { return String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]); };
      if (bytes.length < 12 || tag(0) !== 'RIFF' || tag(8) !== 'WAVE') return null;
      var format = null, data = null;
      for (var at = 12; at + 8 <= bytes.length;) {
        var size = view.getUint32(at + 4, true);
        var body = at + 8;
        if (body + size > bytes.length) size = bytes.length - body;
        if (tag(at) === 'fmt ' && size >= 16) {
          format = { code: view.getUint16(body, true), channels: view.getUint16(body + 2, true),
                     rate: view.getUint32(body + 4, true), bits: view.getUint16(body + 14, true) };
        } else if (tag(at) === 'data') {
          data = { at: body, size: size };
        }
        at = body + size + (size & 1);
      }
      if (!format || !data || format.code !== 1 || format.channels < 1 || format.rate < 3000
          || (format.bits !== 8 && format.bits !== 16)) return null;
      var step = format.channels * format.bits / 8;
      var frames = Math.floor(data.size / step);
      if (frames === 0) return null;
      var buffer = LVPage.audio.createBuffer(format.channels, frames, format.rate);
      for (var c = 0; c < format.channels; ++c) {
        var out = buffer.getChannelData(c);
        for (var i = 0; i < frames; ++i) {
          var p = data.at + i * step + c * format.bits / 8;
          out[i] = format.bits === 8 ? (bytes[p] - 128) / 128 : view.getInt16(p, true) / 32768;
        }
      }
      return buffer;
    },

    applyCursor: function () {
      var value = LVPage.pointerShown ? LVPage.cursorValue : 'none';
      if (document.documentElement.style.cursor !== value) document.documentElement.style.cursor = value;
    },
  },

  lv_page_next_event__deps: ['$LVPage'],
  lv_page_next_event: function (event) {
    var record = LVPage.queue.shift();
    if (!record) return 0;
    HEAP32.set(record, event >> 2);
    return 1;
  },

  lv_page_next_is_move__deps: ['$LVPage'],
  lv_page_next_is_move: function () { return LVPage.queue.length > 0 && LVPage.queue[0][0] === 3; },

  lv_page_wait_event__deps: ['$LVPage'],
  lv_page_wait_event: function (timeoutMs) {
    LVPage.checkScreen();
    return Asyncify.handleSleep(function (wakeUp) {
      var timer = 0;
      var done = function () {
        clearTimeout(timer);
        LVPage.waking = null;
        wakeUp();
      };
      if (LVPage.queue.length > 0) {
        // Resumed from the browser's event loop, as every wake is.
        Promise.resolve().then(done);
        return;
      }
      LVPage.waking = done;
      timer = setTimeout(done, timeoutMs);
    });
  },

  lv_page_post_wake__deps: ['$LVPage'],
  lv_page_post_wake: function () { LVPage.push([9, 0, 0, 0, 0, 0, 0]); },

  lv_page_query__deps: ['malloc'],
  lv_page_query: function (name) {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
  },

  // The program has ended: the page says so (its onEnded).
  lv_page_ended: function () {
    if (Module['onEnded']) setTimeout(Module['onEnded'], 0);
  },

  lv_page_now: function () { return performance.now(); },

  lv_page_width: function () { return window.innerWidth; },
  lv_page_height: function () { return window.innerHeight; },

  lv_page_create_window__deps: ['$LVPage'],
  lv_page_create_window: function (window_, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.dataset.lvWindow = window_;
    canvas.style.position = 'absolute';
    canvas.style.display = 'none';
    canvas.style.imageRendering = 'pixelated';
    LVPage.layer.appendChild(canvas);
    // Desynchronized: the page shows what is put without committing the whole canvas to the
    // compositor each frame (measured: half the main thread's time of a drag).
    LVPage.canvases[window_] = { canvas: canvas, context: canvas.getContext('2d', { alpha: false, desynchronized: true }) };
  },

  lv_page_destroy_window__deps: ['$LVPage'],
  lv_page_destroy_window: function (window_) {
    var entry = LVPage.canvases[window_];
    if (!entry) return;
    entry.canvas.remove();
    delete LVPage.canvases[window_];
  },

  lv_page_place_window__deps: ['$LVPage'],
  lv_page_place_window: function (window_, left, top, width, height) {
    var entry = LVPage.canvases[window_];
    if (!entry) return;
    var canvas = entry.canvas;
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width; // clears it; a present follows
      canvas.height = height;
    }
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
  },

  lv_page_stack_windows__deps: ['$LVPage'],
  lv_page_stack_windows: function (windows, count) {
    var shown = {};
    for (var i = 0; i < count; ++i) {
      var id = HEAP32[(windows >> 2) + i];
      var entry = LVPage.canvases[id];
      if (!entry) continue;
      shown[id] = true;
      entry.canvas.style.zIndex = String(i + 1);
      entry.canvas.style.display = 'block';
    }
    for (var key in LVPage.canvases) {
      if (!shown[key]) LVPage.canvases[key].canvas.style.display = 'none';
    }
  },

  lv_page_put_pixels__deps: ['$LVPage'],
  lv_page_put_pixels: function (window_, rgba, x, y, width, height) {
    var entry = LVPage.canvases[window_];
    if (!entry || width <= 0 || height <= 0) return;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    entry.context.putImageData(new ImageData(pixels, width, height), x, y);
    if (LVPage.presents++ === 0) LVPage.firstPresent = performance.now();
    LVPage.lastPresent = performance.now();
  },

  lv_page_set_title: function (title) { document.title = UTF8ToString(title); },

  lv_page_show_restore_bar__deps: ['$LVPage'],
  lv_page_show_restore_bar: function (shown) {
    var page = LVPage;
    if (!page.restoreBar) {
      var bar = document.createElement('button');
      bar.textContent = 'Lorvanta';
      bar.dataset.lvPage = '1';
      bar.className = 'lorvanta-restore';
      bar.addEventListener('click', function () { page.push([10, 0, 0, 0, 0, 0, 0]); });
      document.body.appendChild(bar);
      page.restoreBar = bar;
    }
    page.restoreBar.style.display = shown ? 'block' : 'none';
  },

  lv_page_capture_pointer__deps: ['$LVPage'],
  lv_page_capture_pointer: function (captured) { LVPage.captured = !!captured; },

  lv_page_create_cursor__deps: ['$LVPage'],
  lv_page_create_cursor: function (rgba, width, height, hotX, hotY) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    var handle = LVPage.nextCursor++;
    LVPage.cursors[handle] = 'url(' + canvas.toDataURL('image/png') + ') ' + hotX + ' ' + hotY + ', default';
    return handle;
  },

  lv_page_destroy_cursor__deps: ['$LVPage'],
  lv_page_destroy_cursor: function (cursor) { delete LVPage.cursors[cursor]; },

  lv_page_set_cursor__deps: ['$LVPage'],
  lv_page_set_cursor: function (cursors, count, frameMs) {
    var page = LVPage;
    clearTimeout(page.cursorTimer);
    page.cursorTimer = 0;
    var values = [];
    for (var i = 0; i < count; ++i) values.push(page.cursors[HEAP32[(cursors >> 2) + i]] || 'default');
    if (values.length === 0) values.push('default');
    page.cursorFrames = values;
    page.cursorFrameMs = values.length > 1 ? frameMs : 0;
    var frame = 0;
    var show = function () {
      page.cursorValue = values[frame];
      page.applyCursor();
      if (values.length > 1) {
        frame = (frame + 1) % values.length;
        page.cursorTimer = setTimeout(show, frameMs);
      }
    };
    show();
  },

  lv_page_show_pointer__deps: ['$LVPage'],
  lv_page_show_pointer: function (visible) {
    LVPage.pointerShown = !!visible;
    LVPage.applyCursor();
  },

  lv_page_play_sound__deps: ['$LVPage'],
  lv_page_play_sound: function (name, wave, size, loop) {
    var page = LVPage;
    if (page.playing) {
      try { page.playing.stop(); } catch (err) {}
      page.playing = null;
    }
    // Before the first gesture the browser would hold the sound back and play it late.
    if (!page.audio || page.audio.state !== 'running') return;
    var key = UTF8ToString(name) + ':' + size;
    var buffer = page.sounds[key];
    if (buffer === undefined) {
      buffer = page.sounds[key] = page.decodeWave(HEAPU8.subarray(wave, wave + size));
    }
    if (!buffer) return;
    var source = page.audio.createBufferSource();
    source.buffer = buffer;
    source.loop = !!loop;
    source.connect(page.audio.destination);
    source.start();
    page.playing = source;
  },

  lv_page_stop_sound__deps: ['$LVPage'],
  lv_page_stop_sound: function () {
    if (LVPage.playing) {
      try { LVPage.playing.stop(); } catch (err) {}
      LVPage.playing = null;
    }
  },
});
