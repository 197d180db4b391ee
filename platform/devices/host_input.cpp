/*
 * Keeps only a pointer to the one current listener, so that object must outlive its registration.
 */
#include "platform/devices/host_input.h"

namespace devices {
namespace {

const HostInputListener* g_listener = nullptr;

}  // namespace

void ListenToHostInput(const HostInputListener* listener) { g_listener = listener; }

const HostInputListener* HostInputListenerNow() { return g_listener; }

}  // namespace devices
