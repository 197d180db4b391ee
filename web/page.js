// The page around the game: the canvas and its letterboxing, the page's
// input events queued for the program, the speaker in Web Audio, the waits
// that give the browser its thread back, and how the run ended.
(function () {
  'use strict';
  var W = 640, H = 350;          // the screen
  var UNIT_W = 640, UNIT_H = 480; // its 4:3 picture

  var params = new URLSearchParams(location.search);
  function wholeNumber(text, max) {
    if (text === null || !/^[0-9]{1,10}$/.test(text)) return null;
    var v = Number(text);
    return v <= max ? v : null;
  }
  // What the page remembers in the browser: the pegs' marks and how the
  // picture fills the page. ?marks, ?marks=0, ?fit=fill and ?fit=whole
  // choose and are remembered; F2 turns the marks on and off.
  var store = {
    get: function (name) {
      try { return window.localStorage.getItem('codeferret.' + name); } catch (e) { return null; }
    },
    set: function (name, value) {
      try { window.localStorage.setItem('codeferret.' + name, value); } catch (e) { /* private mode */ }
    },
  };
  function chosen(name, values) {
    var v = params.has(name) ? params.get(name) : null;
    if (v !== null && values.indexOf(v) >= 0) {
      store.set(name, v);
      return v;
    }
    v = store.get(name);
    return values.indexOf(v) >= 0 ? v : values[0];
  }
  var settings = {
    seed: wholeNumber(params.get('seed'), 4294967295),
    keyboard: params.has('keyboard'),
    opponent: params.get('opponent'),
    scale: wholeNumber(params.get('scale'), 16) || null,
    // ?marks alone means on.
    marks: chosen('marks', ['0', '1', '']) !== '0',
    fit: chosen('fit', ['whole', 'fill']),
  };

  // The link to today's code keeps the page's mode and scale. (Set only
  // when it differs from the page's own: setting a link costs a
  // millisecond before the first frame.)
  var keep = new URLSearchParams(location.search), today = document.getElementById('today');
  keep.delete('seed');
  keep.delete('daily');
  keep.set('daily', '');
  var todayHref = '?' + keep.toString().replace(/=(&|$)/g, '$1');
  if (today.getAttribute('href') !== todayHref) today.href = todayHref;

  var stage = document.getElementById('stage');
  var canvas = document.getElementById('screen');
  var status = document.getElementById('status');
  var reportBox = document.getElementById('report');
  var ctx = canvas.getContext('2d', { alpha: false });
  var frame = null; // the program's frame, read where the program keeps it

  // The picture in the stage: ?scale=N when it fits, else the largest whole
  // multiple of 640 x 480 that fits, centred, black around it; with
  // ?fit=fill, or when not even 640 x 480 fits, the largest 4:3 rectangle.
  // A picture at a whole scale is the canvas itself, its pixels repeated; at
  // any other size a second canvas shows it made at the next whole scale and
  // smoothed down, so that every stroke stays as thick as its neighbours.
  var smooth = null, big = null;
  function layout() {
    var r = stage.getBoundingClientRect(), w, h;
    var sw = Math.floor(r.width), sh = Math.floor(r.height); // whole pixels that fit
    var whole = Math.min(Math.floor(sw / UNIT_W), Math.floor(sh / UNIT_H));
    var s = settings.scale && settings.scale <= whole ? settings.scale : settings.fit === 'whole' ? whole : 0;
    if (s >= 1) {
      w = UNIT_W * s;
      h = UNIT_H * s;
    } else if (sw * UNIT_H > sh * UNIT_W) {
      h = sh;
      w = Math.floor(sh * UNIT_W / UNIT_H);
    } else {
      w = sw;
      h = Math.floor(sw * UNIT_H / UNIT_W);
    }
    var place = [canvas];
    if (s >= 1 && smooth) {
      smooth.remove();
      smooth = null;
      canvas.style.opacity = '';
    } else if (s < 1 && w > 0 && h > 0) {
      if (!smooth) {
        smooth = document.createElement('canvas');
        smooth.style.cssText = 'position: absolute; pointer-events: none';
        smooth.setAttribute('aria-hidden', 'true');
        stage.appendChild(smooth);
        canvas.style.opacity = '0'; // still the one that takes the focus and the keys
      }
      var dpr = window.devicePixelRatio || 1;
      smooth.width = Math.round(w * dpr);
      smooth.height = Math.round(h * dpr);
      place.push(smooth);
    }
    place.forEach(function (c) {
      c.style.left = Math.floor((sw - w) / 2) + 'px';
      c.style.top = Math.floor((sh - h) / 2) + 'px';
      c.style.width = w + 'px';
      c.style.height = h + 'px';
    });
    drawSmooth();
  }
  function drawSmooth() {
    if (!smooth) return;
    var k = Math.max(1, Math.ceil(smooth.width / UNIT_W), Math.ceil(smooth.height / UNIT_H));
    if (!big || big.width !== UNIT_W * k) {
      big = document.createElement('canvas');
      big.width = UNIT_W * k;
      big.height = UNIT_H * k;
    }
    var b = big.getContext('2d');
    b.imageSmoothingEnabled = false;
    b.drawImage(canvas, 0, 0, big.width, big.height);
    var c = smooth.getContext('2d', { alpha: false });
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = 'high';
    c.drawImage(big, 0, 0, smooth.width, smooth.height);
  }
  // The stage changes with the window, in full screen, and when lines
  // appear under the picture.
  if (window.ResizeObserver) new ResizeObserver(layout).observe(stage);
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();

  // ---- waits ------------------------------------------------------------
  var events = [];
  var wakeUp = null, timer = null;
  function wake() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    var w = wakeUp;
    wakeUp = null;
    if (w) w();
  }
  function queue(e) {
    events.push(e);
    if (wakeUp) wake();
  }

  // ---- mouse ------------------------------------------------------------
  // The screen pixel whose stretched band holds the centre of the page
  // pixel under the pointer; points in the bars go to the nearest edge.
  function screenPoint(ev) {
    var r = canvas.getBoundingClientRect();
    var px = Math.floor(ev.clientX - r.left), py = Math.floor(ev.clientY - r.top);
    var x = Math.floor((2 * px + 1) * W / (2 * r.width));
    var y = Math.floor((2 * py + 1) * H / (2 * r.height));
    return [Math.min(W - 1, Math.max(0, x)), Math.min(H - 1, Math.max(0, y))];
  }
  var BUTTONS = { 0: 0, 2: 1, 1: 2 }; // page button to driver button: left, right, middle
  var held = {};
  stage.addEventListener('mousemove', function (ev) {
    var p = screenPoint(ev);
    queue([3, p[0], p[1], 0]);
  });
  stage.addEventListener('mousedown', function (ev) {
    var b = BUTTONS[ev.button];
    ev.preventDefault();
    canvas.focus();
    startAudio();
    if (b === undefined) return;
    held[b] = true;
    var p = screenPoint(ev);
    queue([4, p[0], p[1], b * 2 + 1]);
  });
  window.addEventListener('mouseup', function (ev) {
    var b = BUTTONS[ev.button];
    if (b === undefined || !held[b]) return;
    held[b] = false;
    var p = screenPoint(ev);
    queue([4, p[0], p[1], b * 2]);
  });
  stage.addEventListener('contextmenu', function (ev) { ev.preventDefault(); });

  // ---- keys -------------------------------------------------------------
  // In the order of the program's host keys (kbd::HostKey), from 1 on.
  var KEYS = ['Enter', 'Escape', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End',
    'PageUp', 'PageDown', 'Insert', 'Delete', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9',
    'F10', 'Numpad0', 'Numpad1', 'Numpad2', 'Numpad3', 'Numpad4', 'Numpad5', 'Numpad6', 'Numpad7',
    'Numpad8', 'Numpad9', 'NumpadEnter', 'Backspace', 'Tab'];
  var DELETE = KEYS.indexOf('Delete') + 1;
  document.addEventListener('keydown', function (ev) {
    // The browser's own shortcuts, and keys for the page's button and links.
    if (ev.ctrlKey || ev.metaKey) return;
    // Tab and Shift+Tab move the focus between the game and the page: the
    // game has no use for Tab (it ends the title screen as any key would).
    if (ev.code === 'Tab') return;
    var tag = ev.target && ev.target.tagName;
    if ((tag === 'A' || tag === 'BUTTON') && (ev.key === 'Enter' || ev.key === ' ')) return;
    // The page's own fields (the challenge's maker) keep every key.
    if (tag === 'SELECT' || tag === 'INPUT' || tag === 'TEXTAREA') return;
    if (ev.altKey) {
      if (ev.code === 'Enter' || ev.code === 'NumpadEnter') {
        ev.preventDefault();
        toggleFullScreen();
      }
      return;
    }
    if (ev.code === 'F2') {
      ev.preventDefault();
      if (!ev.repeat) showMarks(!settings.marks);
      return;
    }
    startAudio();
    var shift = ev.shiftKey ? 1 : 0;
    var numLock = ev.getModifierState && ev.getModifierState('NumLock') ? 1 : 0;
    var key = KEYS.indexOf(ev.code) + 1;
    if (ev.code === 'NumpadDecimal') {
      // With Num Lock on (and no Shift) the keypad's full stop types one;
      // otherwise it is the Del key.
      if (numLock !== shift) key = 0;
      else key = DELETE;
    }
    if (key > 0) {
      queue([1, key, shift, numLock]);
    } else if (ev.key.length === 1) {
      var c = ev.key.charCodeAt(0);
      if (c >= 32 && c < 127) queue([2, c, 0, 0]);
    } else {
      return;
    }
    ev.preventDefault();
  });

  // ---- the pegs' marks --------------------------------------------------
  function showMarks(on) {
    settings.marks = on;
    store.set('marks', on ? '1' : '0');
    queue([5, on ? 1 : 0, 0, 0]);
  }
  // Only when on: a page without marks hands the program nothing new.
  if (settings.marks) queue([5, 1, 0, 0]);

  // ---- full screen ------------------------------------------------------
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(function () {});
    canvas.focus();
  }
  document.getElementById('full').addEventListener('click', toggleFullScreen);

  // ---- speaker ----------------------------------------------------------
  // Browsers let a page sound only after a click or a key. The samples come
  // from the program's timeline, 1024 at a time; after a second of silence
  // the audio stops, so a waiting game costs nothing, and the next tone
  // starts it again.
  var RATE = 48000, CHUNK = 1024;
  var audio = null, silent = 0;
  function render(ev) {
    var out = ev.outputBuffer.getChannelData(0);
    var render = Module._cf_render_audio;
    if (!render) { out.fill(0); return; }
    var at = render(out.length) >> 1, heap = Module.HEAP16;
    for (var i = 0; i < out.length; i++) {
      var v = heap[at + i];
      out[i] = v / 32768;
      if (v !== 0) cf.soundSamples++;
    }
    silent = Module._cf_audio_drained() ? silent + out.length : 0;
    if (silent >= RATE && audio.state === 'running') audio.suspend();
  }
  function startAudio() {
    if (!audio) {
      var AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      try {
        audio = new AC({ sampleRate: RATE });
      } catch (e) {
        return;
      }
      var node = audio.createScriptProcessor(CHUNK, 1, 1);
      node.onaudioprocess = render;
      node.connect(audio.destination);
      cf.audio = audio;
      if (Module._cf_audio_begin) Module._cf_audio_begin();
      cf.audioFromTone = tones.length;
    }
    silent = 0;
    if (audio.state === 'suspended') audio.resume();
  }

  // ---- the program's tone log, as the headless runner writes it ----------
  var tones = [];      // [start ms, Hz, length ms]
  var toneOpen = false;

  // ---- what the program calls (web/library.js) ---------------------------
  var cf = window.codeferret = {
    settings: settings,
    events: events,
    // The files the program may read, by path (web/files_library.js).
    files: new Map(),
    frames: 0,
    firstFrameMs: null,
    exitCode: null,
    reports: [],
    audio: null,
    // The first tone of the log that sounds, and how many samples of tones
    // have played.
    audioFromTone: null,
    soundSamples: 0,
    // For the page's other scripts (web/touch.js): the program's event
    // queue and the page's audio.
    // key(code) queues a key of the game's by the browser's name for it.
    input: { queue: queue, startAudio: function () { startAudio(); },
      key: function (code) { queue([1, KEYS.indexOf(code) + 1, 0, 0]); } },
    openDisplay: function () { return !!ctx; },
    // The frame comes in the canvas's own byte order.
    present: function (rgba) {
      // Drawn from the program's own memory, not copied first; a new view
      // only when the program's memory has grown or the frame has moved.
      if (!frame || frame.data.buffer !== rgba.buffer || frame.data.byteOffset !== rgba.byteOffset)
        frame = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.byteLength), W, H);
      ctx.putImageData(frame, 0, 0);
      drawSmooth();
      if (cf.firstFrameMs === null) {
        cf.firstFrameMs = performance.now();
        status.textContent = '';
        canvas.focus();
        if (cf.afterFirstFrame) cf.afterFirstFrame();
      }
      cf.frames++;
    },
    // True while the program waits for input with no time limit; a test
    // may define window.codeferretWaiting to hear of it.
    waitingForInput: false,
    // Where the program's clock took the real time, as the program says: a
    // timed wait that woke more than 10 ms late, or running that put it that
    // far behind. The tone or pause under way then comes out longer by
    // exactly so many ms (slipMs).
    clockSlips: 0,
    slipMs: [],
    clockSlip: function (realMs, lateMs) {
      cf.clockSlips++;
      cf.slipMs.push(lateMs);
    },
    // Where a tone change came after the audio had played past its place,
    // as the program says: the sound under way, a tone or a silence, was
    // held so many samples longer, and what follows keeps its lengths.
    toneShifts: [],
    toneShift: function (realMs, heldSamples, tone) {
      cf.toneShifts.push({ samples: heldSamples, tone: tone });
    },
    wait: function (ms, w) {
      if (events.length) { w(); return; }
      cf.waitingForInput = ms < 0;
      wakeUp = function () {
        cf.waitingForInput = false;
        w();
      };
      if (ms < 0) {
        if (window.codeferretWaiting) window.codeferretWaiting();
        return;
      }
      timer = setTimeout(function () {
        timer = null;
        wake();
      }, ms);
    },
    tone: function (freq, timeMs) {
      if (toneOpen) {
        var last = tones[tones.length - 1];
        last[2] = Math.max(0, timeMs - last[0]);
        toneOpen = false;
      }
      if (freq > 0) {
        tones.push([timeMs, freq, 0]);
        toneOpen = true;
        if (audio && audio.state === 'suspended') startAudio();
      }
    },
    toneLog: function () {
      return tones.map(function (t) { return t[0] + ' ' + t[1] + ' ' + t[2] + '\n'; }).join('');
    },
    // A scored row for a text to share (the day's result, a challenge's):
    // a red square for each peg in place (a black key peg), a blue one for
    // each right colour elsewhere (a white key peg), a dot for each hole
    // that scored nothing. These two squares stand out from a white and from
    // a black background alike (3.7:1 and more), which the black and white
    // squares do not; the dot is text, in the chat's own colour.
    scoreSquares: function (blacks, whites, holes) {
      var s = '';
      for (var i = 0; i < blacks; i++) s += '\ud83d\udfe5';
      for (var j = 0; j < whites; j++) s += '\ud83d\udfe6';
      for (var k = blacks + whites; k < holes; k++) s += '\u00b7';
      return s;
    },
    // The run's seed, once the program has drawn it.
    seed: null,
    // What the game shows happening (platform/run/announce.h), passed on to
    // the page's other scripts (web/aloud.js, web/daily.js).
    listeners: [],
    // A listener that fails is told on the console, once, and never stops
    // the program: the game goes on without it.
    told: function (kind, text) {
      if (kind === 7) cf.seed = Number(text);
      for (var i = 0; i < cf.listeners.length; i++) {
        try {
          cf.listeners[i](kind, text);
        } catch (e) {
          if (!cf.listenerFailed) console.warn('codeferret: a script of the page failed, the game goes on: ' + e);
          cf.listenerFailed = true;
        }
      }
    },
    report: function (text) {
      cf.reports.push(text);
      showLine(text);
    },
    beginRun: function () {
      tones.length = 0;
      toneOpen = false;
    },
    ended: function (code) {
      cf.exitCode = code;
      status.textContent = 'The game has ended' + (code !== 0 ? ' (exit code ' + code + ')' : '') + '. ';
      var again = document.createElement('a');
      again.id = 'again';
      again.href = location.href;
      again.textContent = 'Play again';
      status.appendChild(again);
      // The same run again: this seed, the same mode and scale.
      // (Not for the day's code: its first game draws the code afresh.)
      if (cf.seed !== null && !settings.daily) {
        var same = new URLSearchParams(location.search);
        same.delete('daily');
        same.set('seed', String(cf.seed));
        var link = document.createElement('a');
        link.id = 'seed';
        link.href = '?' + same.toString().replace(/=(&|$)/g, '$1');
        link.textContent = 'seed ' + cf.seed;
        status.appendChild(document.createTextNode(' \u00b7 the same run: '));
        status.appendChild(link);
      }
    },
  };

  // What the program writes on its standard output (a start-up failure, a
  // run-time error) and the reports it raises go under the picture.
  function showLine(text) {
    reportBox.textContent += (reportBox.textContent ? '\n' : '') + text;
  }

  // For the program's start (web/start.js).
  cf.showLine = showLine;
  canvas.focus();
})();
