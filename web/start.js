// The program's start: its code fetched and compiled as it arrives, the
// expert's books when the expert plays, and the run begun once the page has
// been drawn. Loaded after web/page.js, before the program (codeferret.js).
(function () {
  'use strict';
  var cf = window.codeferret;

  // The program starts once the page itself has been drawn: the first
  // paint of a fresh page can hold the thread for tens of milliseconds,
  // which would stretch the title's first ticks. The page is whole when
  // this, its last script, runs: the next frame draws all of it, and a
  // turn after that frame the paint is over, most often while the
  // program's code is still being made ready.
  var painted = new Promise(function (resolve) {
    requestAnimationFrame(function () { setTimeout(resolve, 0); });
  });

  // What the first frame does not need comes after it, so that a slow line
  // carries the first frame's bytes alone: later.js (offline play, the
  // coach, the challenge's maker) and daily.js, the day's code. A page
  // whose query needs a part at its run (?daily, ?challenge=,
  // ?make-challenge) fetches that part at once, and its run waits for it.
  function fetchScript(src) {
    return new Promise(function (resolve) {
      var script = document.createElement('script');
      script.src = src;
      script.onload = function () { resolve(true); };
      script.onerror = function () { resolve(false); };
      document.body.appendChild(script);
    });
  }
  var later = null;
  function fetchLater() { return later || (later = fetchScript('later.js')); }
  cf.afterFirstFrame = fetchLater;
  var query = new URLSearchParams(location.search), beforeRun = [];
  // A part that could not be fetched is said, and the game starts without it.
  function needed(part, what) {
    beforeRun.push(part.then(function (ok) {
      if (!ok) cf.showLine(what + ' could not be fetched: an ordinary game starts.');
    }));
  }
  if (query.has('daily')) needed(fetchScript('daily.js'), 'Today\u2019s code');
  if (query.has('challenge') || query.has('make-challenge')) needed(fetchLater(), 'The challenge');
  // "Challenge a friend" pressed before its script is here opens the maker
  // when it comes (web/challenge.js).
  document.getElementById('challenge-open').addEventListener('click', function () {
    if (!cf.challenge) { cf.makerAsked = true; fetchLater(); }
  });

  var BOOKS = ['4x6', '4x7', '4x8', '5x6', '5x7', '5x8'].map(function (s) { return 'expert-' + s + '.book'; });

  // The program's code is fetched and compiled as it arrives from the
  // start, while codeferret.js still loads (index.html preloads both).
  var compiled = null;
  if (window.WebAssembly && WebAssembly.compileStreaming) {
    compiled = WebAssembly.compileStreaming(fetch('codeferret.wasm', { credentials: 'same-origin' }))
      .catch(function () { return null; }); // served as another type: the usual way below
  }

  window.Module = {
    instantiateWasm: compiled && function (imports, receive) {
      compiled.then(function (module) {
        if (!module) {
          return fetch('codeferret.wasm', { credentials: 'same-origin' })
            .then(function (r) { return r.arrayBuffer(); })
            .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
            .then(function (got) { receive(got.instance, got.module); });
        }
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (e) { Module.onAbort('the program could not start: ' + e); });
      return {};
    },
    // The program is made (its memory and its C++ library set up) while
    // the page paints; only its run waits for the paint.
    noInitialRun: true,
    preRun: [function () {
      if (beforeRun.length) {
        Module.addRunDependency('parts');
        Promise.all(beforeRun).then(function () { Module.removeRunDependency('parts'); });
      }
      // The expert's opening books, only when the expert plays: the program
      // reads them from /books; without them it searches every guess afresh.
      if (cf.settings.opponent === 'expert') {
        Module.addRunDependency('books');
        Promise.all(BOOKS.map(function (name) {
          return fetch(name, { credentials: 'same-origin' })
            .then(function (r) { return r.ok ? r.arrayBuffer() : null; })
            .then(function (bytes) { if (bytes) cf.files.set('/books/' + name, new Uint8Array(bytes)); })
            .catch(function () {});
        })).then(function () { Module.removeRunDependency('books'); });
      }
    }],
    print: function (text) {
      console.log(text);
      cf.showLine(text);
    },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () {
      // For tests: change the program's files before it starts.
      if (window.codeferretBeforeRun) {
        window.codeferretBeforeRun({
          unlink: function (path) { cf.files.delete(path); },
          writeFile: function (path, bytes) { cf.files.set(path, bytes); },
        });
      }
      painted.then(function () { Module.callMain([]); });
    },
    onAbort: function (what) {
      document.getElementById('status').textContent = 'The game stopped: ' + what;
    },
  };
})();
