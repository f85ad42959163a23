// The dots per inch a window is shown at, and the picture scale that fits it.
#pragma once

#include "pictures/display_scale.h"
#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

// The desktop's dots per inch when the program started.
UINT SystemDpi();
// The dots per inch of the monitor `window` is on, as the window system scales it for a
// per-monitor aware program; the system's where the system cannot tell (Windows 7, 8).
UINT WindowDpi(HWND window);

inline pictures::Scale ScaleForDpi(UINT dpi) {
  return pictures::NearestScale(static_cast<int>(dpi));
}

}  // namespace tavorin::win32
