#include "clock_window/face_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tavorin {

namespace {

bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const PixelRect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

std::int64_t Area(const PixelRect& rect) {
  return IsEmpty(rect) ? 0
                       : static_cast<std::int64_t>(rect.right - rect.left) *
                             static_cast<std::int64_t>(rect.bottom - rect.top);
}

// Whether the monitors together cover every pixel of `rect`: cut it along every monitor
// edge that crosses it, and each piece must lie on some monitor. Exact, and cheap for
// the handful of monitors a desktop has.
bool CoveredByMonitors(const PixelRect& rect, const std::vector<Monitor>& monitors) {
  std::vector<int> xs{rect.left, rect.right};
  std::vector<int> ys{rect.top, rect.bottom};
  for (const Monitor& monitor : monitors) {
    for (const int x : {monitor.bounds.left, monitor.bounds.right}) {
      if (x > rect.left && x < rect.right) xs.push_back(x);
    }
    for (const int y : {monitor.bounds.top, monitor.bounds.bottom}) {
      if (y > rect.top && y < rect.bottom) ys.push_back(y);
    }
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      const PixelRect piece{xs[i], ys[j], xs[i + 1], ys[j + 1]};
      if (IsEmpty(piece)) continue;
      const bool on_one = std::any_of(monitors.begin(), monitors.end(),
                                      [&](const Monitor& m) { return Contains(m.bounds, piece); });
      if (!on_one) return false;
    }
  }
  return true;
}

// Gap between two rectangles along one axis; 0 when they overlap on it.
std::int64_t Gap(int a_low, int a_high, int b_low, int b_high) {
  if (a_high <= b_low) return static_cast<std::int64_t>(b_low) - a_high;
  if (b_high <= a_low) return static_cast<std::int64_t>(a_low) - b_high;
  return 0;
}

// The monitor the face overlaps most, or failing that the one closest to it.
const Monitor& NearestMonitor(const PixelRect& face, const std::vector<Monitor>& monitors) {
  const Monitor* best = &monitors.front();
  std::int64_t best_overlap = -1;
  std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
  for (const Monitor& monitor : monitors) {
    const std::int64_t overlap = Area(Intersection(face, monitor.bounds));
    const std::int64_t dx = Gap(face.left, face.right, monitor.bounds.left, monitor.bounds.right);
    const std::int64_t dy = Gap(face.top, face.bottom, monitor.bounds.top, monitor.bounds.bottom);
    const std::int64_t distance = dx * dx + dy * dy;
    if (overlap > best_overlap || (overlap == 0 && best_overlap == 0 && distance < best_distance)) {
      best = &monitor;
      best_overlap = overlap;
      best_distance = distance;
    }
  }
  return *best;
}

// Slides [low, low + size) into [area_low, area_high); a face larger than the area
// keeps its start at the area's start, where the Hide and the time are.
int SlideInto(int low, int size, int area_low, int area_high) {
  return std::max(area_low, std::min(low, area_high - size));
}

}  // namespace

FacePlacement PlaceFace(const PixelRect& face, const PixelRect& moveCell,
                        const std::vector<Monitor>& monitors, PlacementMoment moment) {
  const PixelPoint wanted{face.left, face.top};
  if (monitors.empty() || CoveredByMonitors(face, monitors)) {
    return {wanted, false};
  }
  const PixelRect move{face.left + moveCell.left, face.top + moveCell.top,
                       face.left + moveCell.right, face.top + moveCell.bottom};
  const auto home = std::find_if(monitors.begin(), monitors.end(),
                                 [&](const Monitor& m) { return Contains(m.bounds, move); });
  const int width = face.right - face.left;
  const int height = face.bottom - face.top;
  const auto slideInto = [&](const PixelRect& area) {
    const PixelPoint placed{SlideInto(face.left, width, area.left, area.right),
                            SlideInto(face.top, height, area.top, area.bottom)};
    return FacePlacement{placed, placed.x != wanted.x || placed.y != wanted.y};
  };
  if (moment == PlacementMoment::kDisplayChange) {
    const PixelRect& area =
        (home != monitors.end() ? *home : NearestMonitor(face, monitors)).workArea;
    if (width <= area.right - area.left && height <= area.bottom - area.top) {
      return slideInto(area);
    }
  }
  if (home != monitors.end()) {
    return {wanted, false};
  }
  return slideInto(NearestMonitor(face, monitors).workArea);
}

}  // namespace tavorin
