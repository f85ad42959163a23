// The keys the clock face answers, from a WM_KEYDOWN's virtual key.
#pragma once

#include <optional>

#include "platform/platform.h"
#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

// Nothing for a key the face does not use.
std::optional<FaceKey> FaceKeyOf(WPARAM virtualKey, bool shift);

}  // namespace tavorin::win32
