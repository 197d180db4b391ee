// The browser backend's calls into the page (platform/backends/web/web_glue.h): thin
// wrappers over window.codeferret, which web/page.js sets up.
mergeInto(LibraryManager.library, {
  cf_js_open_display: function () {
    return window.codeferret.openDisplay() ? 1 : 0;
  },
  cf_js_next_event: function (out) {
    var e = window.codeferret.events.shift();
    if (!e) return 0;
    HEAP32[out >> 2] = e[0];
    HEAP32[(out >> 2) + 1] = e[1];
    HEAP32[(out >> 2) + 2] = e[2];
    HEAP32[(out >> 2) + 3] = e[3];
    return 1;
  },
  cf_js_present: function (rgba, width, height) {
    window.codeferret.present(HEAPU32.subarray(rgba >> 2, (rgba >> 2) + width * height), width, height);
  },
  cf_js_wait: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      window.codeferret.wait(ms, wakeUp);
    });
  },
  cf_js_tone_shift: function (realMs, heldSamples, tone) {
    window.codeferret.toneShift(realMs, heldSamples, tone !== 0);
  },
  cf_js_clock_slip: function (realMs, lateMs) {
    window.codeferret.clockSlip(realMs, lateMs);
  },
  cf_js_tone: function (freq, timeMs) {
    window.codeferret.tone(freq, timeMs);
  },
  cf_js_report: function (text) {
    window.codeferret.report(UTF8ToString(text));
  },
  cf_js_begin_run: function () {
    window.codeferret.beginRun();
  },
  cf_js_seed: function (out) {
    var seed = window.codeferret.settings.seed;
    if (seed === null) return 0;
    HEAPU32[out >> 2] = seed;
    return 1;
  },
  cf_js_daily: function () {
    return window.codeferret.settings.daily ? 1 : 0;
  },
  cf_js_keyboard: function () {
    return window.codeferret.settings.keyboard ? 1 : 0;
  },
  cf_js_told: function (kind, text) {
    window.codeferret.told(kind, UTF8ToString(text));
  },
  cf_js_expert_opponent: function () {
    return window.codeferret.settings.opponent === 'expert' ? 1 : 0;
  },
  cf_js_challenge: function (out, cap) {
    var token = window.codeferret.settings.challenge;
    if (typeof token !== 'string' || token === '') return 0;
    if (lengthBytesUTF8(token) >= cap) return cap; // too long to be one: refused
    stringToUTF8(token, out, cap);
    return lengthBytesUTF8(token);
  },
  cf_js_challenge_refused: function (why) {
    window.codeferret.challengeRefused(UTF8ToString(why));
  },
  cf_js_ended: function (code) {
    window.codeferret.ended(code);
  },
  cf_js_keep_file: function (name, bytes, size) {
    window.codeferret.files.set(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
  },
});
