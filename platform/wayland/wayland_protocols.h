// The Wayland client protocols the clock speaks, as C++ can include them.
#pragma once

#include <wayland-client.h>

#include "viewporter-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"
// The layer shell's generated header names a parameter `namespace`, a C++ keyword.
#define namespace namespace_  // NOLINT(cppcoreguidelines-macro-usage,bugprone-reserved-identifier)
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
