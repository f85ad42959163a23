// The program icon: a light rounded panel reading 11:00, transparent around it, in every
// size the Windows shell shows; the 32 x 32 picture is read pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "committed_assets.h"

namespace tavorin::asset_tests {
namespace {

constexpr int kPanelLeft = 1;
constexpr int kPanelRight = 30;
constexpr int kPanelTop = 5;
constexpr int kPanelBottom = 22;
constexpr int kDarkInk = 0x60;  // the outline (about 0x6E) stays above this

const support::IconFile& Icon() {
  static const support::IconFile icon = support::ReadIco(CommittedAssetsDir() / "clock.ico", 32);
  return icon;
}

const std::vector<support::IconFile>& EverySize() {
  static const std::vector<support::IconFile> pictures =
      support::ReadIcoPictures(CommittedAssetsDir() / "clock.ico");
  return pictures;
}

bool InPanelBox(int x, int y) {
  return x >= kPanelLeft && x <= kPanelRight && y >= kPanelTop && y <= kPanelBottom;
}

bool NearPanelCorner(int x, int y) {
  const int from_side = std::min(x - kPanelLeft, kPanelRight - x);
  const int from_edge = std::min(y - kPanelTop, kPanelBottom - y);
  return from_side + from_edge < 3;
}

bool Opaque(int x, int y) {
  return x >= 0 && y >= 0 && x < 32 && y < 32 && !Icon().IsTransparent(x, y);
}

bool OnOutline(int x, int y) {
  return Opaque(x, y) &&
         !(Opaque(x - 1, y) && Opaque(x + 1, y) && Opaque(x, y - 1) && Opaque(x, y + 1));
}

TEST(ClockIcon, IsThirtyTwoSquare) {
  EXPECT_EQ(Icon().colour.width, 32);
  EXPECT_EQ(Icon().colour.height, 32);
}

TEST(ClockIcon, OnlyTheRoundedPanelIsOpaque) {
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      SCOPED_TRACE("x " + std::to_string(x) + " y " + std::to_string(y));
      if (!InPanelBox(x, y)) {
        ASSERT_FALSE(Opaque(x, y));
      } else if (!NearPanelCorner(x, y)) {
        ASSERT_TRUE(Opaque(x, y));
      }
      if (!Opaque(x, y)) {
        ASSERT_EQ(Icon().colour.At(x, y), support::kBlack) << "transparent pixels must be black";
      }
    }
  }
  for (const auto& [x, y] : {std::pair{kPanelLeft, kPanelTop},
                             {kPanelRight, kPanelTop},
                             {kPanelLeft, kPanelBottom},
                             {kPanelRight, kPanelBottom}}) {
    EXPECT_FALSE(Opaque(x, y)) << "corner (" << x << ", " << y << ") should be rounded off";
  }
}

TEST(ClockIcon, PanelIsLightGreyWithAGreyOutline) {
  for (int y = kPanelTop; y <= kPanelBottom; ++y) {
    for (int x = kPanelLeft; x <= kPanelRight; ++x) {
      if (!Opaque(x, y)) continue;
      SCOPED_TRACE("x " + std::to_string(x) + " y " + std::to_string(y));
      ASSERT_TRUE(Icon().colour.At(x, y).IsGrey());
      const int level = Icon().colour.Level(x, y);
      if (OnOutline(x, y)) {
        EXPECT_TRUE(level >= 0x50 && level <= 0x90) << level;
      } else if (y == kPanelTop + 1 || y == kPanelBottom - 1 || x == kPanelLeft + 1) {
        EXPECT_GE(level, 0xC0) << "the panel's margin should be light";
      }
    }
  }
}

// Reads the dark ink column by column: two ones, a colon, two zeros.
TEST(ClockIcon, ShowsElevenOClock) {
  std::vector<std::vector<std::vector<bool>>> glyphs;  // per glyph, its columns' ink rows
  bool in_glyph = false;
  for (int x = kPanelLeft + 1; x < kPanelRight; ++x) {
    std::vector<bool> column(32);
    bool any = false;
    for (int y = kPanelTop + 1; y < kPanelBottom; ++y) {
      column[static_cast<std::size_t>(y)] = Icon().colour.Level(x, y) < kDarkInk;
      any = any || column[static_cast<std::size_t>(y)];
    }
    if (any && !in_glyph) glyphs.emplace_back();
    if (any) glyphs.back().push_back(column);
    in_glyph = any;
  }
  ASSERT_EQ(glyphs.size(), 5U) << "expected 1 1 : 0 0";

  const auto ink_rows = [](const std::vector<bool>& column) {
    std::vector<int> rows;
    for (int y = 0; y < 32; ++y) {
      if (column[static_cast<std::size_t>(y)]) rows.push_back(y);
    }
    return rows;
  };
  const auto solid = [&](const std::vector<bool>& column) {
    const std::vector<int> rows = ink_rows(column);
    return rows.size() >= 10 && rows.back() - rows.front() + 1 == static_cast<int>(rows.size());
  };
  for (const std::size_t one : {0U, 1U}) {
    EXPECT_EQ(glyphs[one].size(), 2U) << "a one is a single 2 px bar";
    for (const auto& column : glyphs[one]) EXPECT_TRUE(solid(column));
  }
  ASSERT_EQ(glyphs[2].size(), 2U);
  const std::vector<int> colon_rows = ink_rows(glyphs[2][0]);
  ASSERT_EQ(colon_rows.size(), 4U) << "two 2 x 2 dots";
  EXPECT_GT(colon_rows[2] - colon_rows[1], 1) << "the dots must be apart";
  for (const std::size_t zero : {3U, 4U}) {
    ASSERT_GE(glyphs[zero].size(), 5U);
    EXPECT_TRUE(solid(glyphs[zero].front()));
    EXPECT_TRUE(solid(glyphs[zero].back()));
    const std::vector<int> middle = ink_rows(glyphs[zero][glyphs[zero].size() / 2]);
    EXPECT_EQ(middle.size(), 4U) << "a zero's middle column holds only its top and bottom bars";
  }
  EXPECT_EQ(ink_rows(glyphs[3].front()), ink_rows(glyphs[0].front())) << "digits share a height";
}

// Small and large icons at 100 % to 200 %, and the 256 of the largest views, as PNG.
TEST(ClockIcon, HoldsEverySizeTheShellShows) {
  std::vector<int> sizes;
  for (const support::IconFile& picture : EverySize()) {
    sizes.push_back(picture.colour.width);
    EXPECT_EQ(picture.png, picture.colour.width == 256) << picture.colour.width << " px";
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

// Columns of dark ink, run by run: the glyphs the time is written with.
int InkGlyphs(const support::IconFile& icon) {
  int glyphs = 0;
  bool in_glyph = false;
  for (int x = 0; x < icon.colour.width; ++x) {
    bool any = false;
    for (int y = 0; y < icon.colour.height; ++y) {
      any = any || (!icon.IsTransparent(x, y) && icon.colour.Level(x, y) < kDarkInk);
    }
    glyphs += any && !in_glyph ? 1 : 0;
    in_glyph = any;
  }
  return glyphs;
}

// The rules the 32 x 32 picture keeps, at every size: alpha is all or nothing, the
// clear pixels are black, the panel is grey, its corners are cut, and from 20 px on its
// ink reads as five glyphs (at 16 px the second one and the colon touch).
TEST(ClockIcon, EverySizeKeepsThePictureRules) {
  for (const support::IconFile& icon : EverySize()) {
    const int size = icon.colour.width;
    SCOPED_TRACE(std::to_string(size) + " px");
    int opaque = 0;
    int left = size;
    int right = -1;
    int top = size;
    int bottom = -1;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const int alpha = icon.Alpha(x, y);
        ASSERT_TRUE(alpha == 0 || alpha == 255) << "alpha " << alpha << " at " << x << ", " << y;
        if (icon.IsTransparent(x, y)) {
          ASSERT_EQ(icon.colour.At(x, y), support::kBlack) << "at " << x << ", " << y;
          continue;
        }
        ASSERT_TRUE(icon.colour.At(x, y).IsGrey()) << "at " << x << ", " << y;
        ++opaque;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GT(opaque, 0);
    // A wide panel: nearly the full width, a bit more than half the height.
    EXPECT_LE(left, size / 16);
    EXPECT_GE(right, size - 1 - (size / 16));
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, size - 1);
    EXPECT_GT((bottom - top + 1) * 2, size);
    for (const auto& [x, y] :
         {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
      EXPECT_TRUE(icon.IsTransparent(x, y)) << "corner " << x << ", " << y << " is not cut";
    }
    if (size >= 20) {
      EXPECT_EQ(InkGlyphs(icon), 5) << "expected 1 1 : 0 0";
    }
  }
}

}  // namespace
}  // namespace tavorin::asset_tests
