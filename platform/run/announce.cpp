/*
 * Holds one listener and a running count; Tell counts an event and passes it on only while a
 * listener is set.
 */
#include "platform/run/announce.h"

namespace plat {
namespace {
Listener g_listener = nullptr;
long g_told = 0;
}  // namespace

long ToldCount() { return g_told; }

void ListenToGame(Listener listener) { g_listener = listener; }
bool IsListened() { return g_listener != nullptr; }
void Tell(Told kind, const std::string& text) {
  if (g_listener == nullptr) return;
  ++g_told;
  g_listener(static_cast<int>(kind), text.c_str());
}

}  // namespace plat
