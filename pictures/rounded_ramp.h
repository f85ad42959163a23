// Integer linear interpolation, rounded to nearest. No floating point, so the greys
// it yields are the same on every compiler and library.
#pragma once

namespace tavorin::pictures {

constexpr int RoundedRamp(int from, int to, int step, int steps) {
  return from + ((to - from) * step * 2 + steps) / (steps * 2);
}

}  // namespace tavorin::pictures
