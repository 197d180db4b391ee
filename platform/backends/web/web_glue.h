// The page's side of the browser backend (web/library.js).
#pragma once

#include <cstdint>

extern "C" {
int cf_js_open_display();
// The next event of the page's queue into out[0..3]; 0 when there is none.
int cf_js_next_event(int* out);
// A frame of width x height pixels, each red, green, blue and alpha bytes.
void cf_js_present(const uint32_t* rgba, int width, int height);
// Gives the thread to the browser for ms (-1: until input), or less when
// input arrives; returns at once when input is waiting.
void cf_js_wait(int ms);
void cf_js_tone(int freq_hz, double time_ms);
// A tone change came after the page's audio had played past its place: the
// sound under way (a tone when tone is 1) was held held_samples longer.
void cf_js_tone_shift(double real_ms, double held_samples, int tone);
// The program's clock took the real time, late_ms behind its schedule.
void cf_js_clock_slip(double real_ms, double late_ms);
void cf_js_report(const char* text);
void cf_js_begin_run();
// The settings of the query string: ?seed=N, ?keyboard.
int cf_js_seed(uint32_t* seed);
int cf_js_keyboard();
// 1 on the daily code's page (?daily), whose seed is the day's.
int cf_js_daily();
// What the game shows happening (platform/run/announce.h), for the page.
void cf_js_told(int kind, const char* text);
// 1 when the page asks for the expert opponent (?opponent=expert).
int cf_js_expert_opponent();
// ?challenge=TOKEN into out (cap bytes with its end); its length, 0 for none.
int cf_js_challenge(char* out, int cap);
// Why the page's challenge does not check out: an ordinary game starts.
void cf_js_challenge_refused(const char* why);
void cf_js_ended(int code);
// Gives the page a file the program may read (web/files_library.js): a copy
// of size bytes, under name.
void cf_js_keep_file(const char* name, const uint8_t* bytes, int size);
}
