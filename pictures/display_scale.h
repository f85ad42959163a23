// Display scales the pictures are drawn at, and how a design pixel maps onto them.
// The design is pixel art for 96 dots per inch (100 %); every other scale redraws it
// natively from the same geometry rather than stretching the 100 % pictures.
#pragma once

#include <array>

namespace tavorin::pictures {

class Scale {
 public:
  constexpr explicit Scale(int percent) : percent_(percent) {}

  [[nodiscard]] constexpr int percent() const { return percent_; }
  [[nodiscard]] constexpr double factor() const { return percent_ / 100.0; }

  // A design pixel boundary at this scale, rounded half up. Spans are mapped by their
  // boundaries, so design spans that abut still abut and sum to the scaled whole.
  [[nodiscard]] constexpr int Px(int design) const {
    const int scaled = design * percent_ + 50;
    return scaled >= 0 ? scaled / 100 : -((-scaled + 99) / 100);
  }

  friend constexpr bool operator==(Scale, Scale) = default;

 private:
  int percent_;
};

inline constexpr Scale kDesignScale{100};

// The scales the pictures are drawn for; any other display uses the nearest of them.
inline constexpr std::array<int, 7> kSupportedPercents{100, 125, 150, 175, 200, 250, 300};

inline constexpr int kDesignDotsPerInch = 96;

constexpr int Distance(int a, int b) { return a > b ? a - b : b - a; }

// The supported scale nearest to a display of `dotsPerInch`; halfway goes to the larger
// one, whose bigger targets are the safer error.
constexpr Scale NearestScale(int dotsPerInch) {
  const int wanted = dotsPerInch * 100;  // in percent, times kDesignDotsPerInch
  int best = kSupportedPercents.front();
  for (const int percent : kSupportedPercents) {
    const int distance = Distance(percent * kDesignDotsPerInch, wanted);
    const int best_distance = Distance(best * kDesignDotsPerInch, wanted);
    if (distance <= best_distance) {
      best = percent;
    }
  }
  return Scale(best);
}

}  // namespace tavorin::pictures
