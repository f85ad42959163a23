// Places and areas on a screen or in a picture, in pixels.
#pragma once

namespace tavorin::support {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

}  // namespace tavorin::support
