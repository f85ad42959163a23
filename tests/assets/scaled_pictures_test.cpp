// The pictures as drawn for every supported display scale: the same design rules as at
// 100 %, with every boundary scaled, drawn natively rather than stretched.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "pictures/clock_icon.h"
#include "pictures/face_composer.h"
#include "pictures/help_picture.h"
#include "pictures/scaled_face.h"

namespace tavorin::asset_tests {
namespace {

using pictures::FacePictureSet;
using pictures::RgbImage;
using pictures::Scale;

constexpr int kBrightestFaceGrey = 0xE7;
constexpr int kInkLightest = 0x61;
constexpr int kShadowDarkest = 0x6D;

const FacePictureSet& Set(Scale scale) {
  static std::map<int, FacePictureSet> cache;
  auto found = cache.find(scale.percent());
  if (found == cache.end()) {
    found = cache.emplace(scale.percent(), pictures::MakeFacePictureSet(scale)).first;
  }
  return found->second;
}

int Level(const RgbImage& picture, int x, int y) { return picture.At(x, y).g; }
bool IsInk(const RgbImage& picture, int x, int y) {
  return x >= 0 && y >= 0 && x < picture.width() && y < picture.height() &&
         Level(picture, x, y) <= kInkLightest;
}

// Every digit, both colons, both slashes, both caps: each picture shows in some cell.
constexpr std::string_view kEightsFace = "88888888888888";
constexpr std::string_view kAllDigitsFace = "01234567890123";

class ScaledPictures : public ::testing::TestWithParam<int> {
 protected:
  Scale scale() const { return Scale(GetParam()); }
  const FacePictureSet& set() const { return Set(scale()); }
  int Px(int design) const { return scale().Px(design); }
  int Background(int row) const { return Level(set().blank, 0, row); }
};

std::string ScaleName(const ::testing::TestParamInfo<int>& info) {
  return std::to_string(info.param) + "percent";
}

INSTANTIATE_TEST_SUITE_P(EveryScale, ScaledPictures,
                         ::testing::ValuesIn(pictures::kSupportedPercents), ScaleName);

// Sizes written out, not computed: the face is the 100 % face times the scale, rounded.
TEST(ScaledFaceSize, IsTheDesignSizeTimesTheScaleRounded) {
  struct Case {
    int percent, width, height, client_width, client_height;
  };
  for (const Case& c :
       {Case{100, 311, 39, 378, 69}, Case{125, 389, 49, 473, 86}, Case{150, 467, 59, 567, 104},
        Case{200, 622, 78, 756, 138}, Case{300, 933, 117, 1134, 207}}) {
    const Scale scale(c.percent);
    SCOPED_TRACE(c.percent);
    const RgbImage face = pictures::ComposeFace(Set(scale), kEightsFace);
    EXPECT_EQ(face.width(), c.width);
    EXPECT_EQ(face.height(), c.height);
    EXPECT_EQ(pictures::ScaledClientWidth(scale), c.client_width);
    EXPECT_EQ(pictures::ScaledClientHeight(scale), c.client_height);
  }
}

TEST_P(ScaledPictures, CellsAbutAndSumToTheFaceAndEveryPictureFillsItsCells) {
  int next_left = 0;
  for (const FaceCell& cell : kFaceCells) {
    const pictures::CellSpan span = pictures::ScaledCell(cell, scale());
    EXPECT_EQ(span.left, next_left) << "cell " << cell.index;
    EXPECT_GE(span.width, cell.width * GetParam() / 100) << "cell " << cell.index;
    EXPECT_LE(span.width, (cell.width * GetParam() + 99) / 100) << "cell " << cell.index;
    next_left = span.left + span.width;
  }
  EXPECT_EQ(next_left, Px(kFaceWidth));
  const int height = Px(kFaceHeight);
  const auto fills = [&](const RgbImage& picture, DesignPicture kind) {
    for (const FaceCell& cell : kFaceCells) {
      if (cell.picture == kind) {
        EXPECT_GE(picture.width(), pictures::ScaledCell(cell, scale()).width) << cell.index;
      }
    }
    EXPECT_EQ(picture.height(), height);
  };
  for (const RgbImage& digit : set().digits) fills(digit, DesignPicture::NoPicture);
  fills(set().blank, DesignPicture::Blank);
  fills(set().colon, DesignPicture::Colon);
  fills(set().slash, DesignPicture::Slash);
  fills(set().left_cap, DesignPicture::LeftCap);
  fills(set().right_cap, DesignPicture::RightCap);
}

// The colour key: pure white shows only in the caps' outer corners, and no grey comes
// anywhere near it, so no edge blends into a colour the key almost matches.
TEST_P(ScaledPictures, OnlyCapCornersAreWhiteAndNothingLiesBetweenE7AndWhite) {
  constexpr int kCornerReach = 9;  // design pixels from a corner, as at 100 %
  const int reach = Px(kCornerReach);
  const pictures::CellSpan left_cap = pictures::ScaledCellByIndex(kHideCell, scale());
  const pictures::CellSpan right_cap = pictures::ScaledCellByIndex(kExitCell, scale());
  for (const std::string_view digits : {kEightsFace, kAllDigitsFace}) {
    const RgbImage face = pictures::ComposeFace(set(), digits);
    for (int y = 0; y < face.height(); ++y) {
      const bool corner_row = y < reach || y >= face.height() - reach;
      for (int x = 0; x < face.width(); ++x) {
        const pictures::Rgb pixel = face.At(x, y);
        ASSERT_TRUE(pixel.r == pixel.g && pixel.g == pixel.b) << "(" << x << ", " << y << ")";
        if (pixel == pictures::kWhite) {
          const bool in_left_corner = x < left_cap.left + std::min(reach, left_cap.width);
          const bool in_right_corner = x >= right_cap.left + right_cap.width - reach;
          ASSERT_TRUE(corner_row && (in_left_corner || in_right_corner))
              << "white away from the caps' corners at (" << x << ", " << y << ")";
        } else {
          ASSERT_LE(pixel.g, kBrightestFaceGrey) << "(" << x << ", " << y << ")";
        }
      }
    }
  }
}

// Neighbouring cells join without a seam: one grey per row, the same in every picture's
// frame rows, and a body that lightens steadily from 0xA3 to 0xDC.
TEST_P(ScaledPictures, SharedBackgroundIsUniformPerRowAndTheBodyLightensSteadily) {
  const int body_first = Px(7);
  const int body_last = Px(36) - 1;
  for (int y = 0; y < set().blank.height(); ++y) {
    for (int x = 0; x < set().blank.width(); ++x) {
      ASSERT_EQ(Level(set().blank, x, y), Background(y)) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(Background(0), 0x65);
  EXPECT_EQ(Background(Px(7) - 1), 0xE7) << "the highlight ends on the brightest grey";
  EXPECT_EQ(Background(body_first), 0xA3);
  EXPECT_EQ(Background(body_last), 0xDC);
  EXPECT_EQ(Background(Px(39) - 1), 0xA4);
  for (int y = body_first + 1; y <= body_last; ++y) {
    const int step = Background(y) - Background(y - 1);
    EXPECT_TRUE(step >= 0 && step <= 3) << "row " << y << " steps by " << step;
  }
  std::vector<const RgbImage*> middle{&set().blank, &set().colon, &set().slash};
  for (const RgbImage& digit : set().digits) middle.push_back(&digit);
  for (const RgbImage* picture : middle) {
    for (int y = 0; y < picture->height(); ++y) {
      const bool frame_row = y < body_first || y > body_last;
      for (int x = 0; x < picture->width(); ++x) {
        if (frame_row) {
          ASSERT_EQ(Level(*picture, x, y), Background(y)) << "(" << x << ", " << y << ")";
        } else {
          ASSERT_LE(Level(*picture, x, y), Background(y)) << "(" << x << ", " << y << ")";
        }
      }
    }
  }
}

// A stretched 100 % picture would repeat rows; a native one has a grey per scaled row.
TEST_P(ScaledPictures, BodyGradientIsDrawnAtTheScaleNotStretched) {
  std::set<int> greys;
  for (int y = Px(7); y < Px(36); ++y) greys.insert(Background(y));
  const int rows = Px(36) - Px(7);
  EXPECT_GE(static_cast<int>(greys.size()), std::min(rows, 0xDC - 0xA3 + 1) - 2);
}

// Bar middles in design pixel-centre coordinates; a scaled pixel samples there.
struct BarPoint {
  char bar;
  double x, y;
};
constexpr std::array<BarPoint, 7> kBarPoints{{{'a', 7.0, 8.5},
                                              {'b', 12.5, 12.5},
                                              {'c', 12.5, 25.5},
                                              {'d', 7.0, 30.5},
                                              {'e', 1.5, 25.5},
                                              {'f', 1.5, 12.5},
                                              {'g', 7.0, 19.5}}};
constexpr std::array<std::string_view, 10> kLitBars{
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};

TEST_P(ScaledPictures, DigitsLightExactlyTheirBarsInsideTheScaledBox) {
  const double factor = scale().factor();
  for (int digit = 0; digit <= 9; ++digit) {
    SCOPED_TRACE("digit " + std::to_string(digit));
    const RgbImage& glyph = set().digits[static_cast<std::size_t>(digit)];
    for (const BarPoint& point : kBarPoints) {
      const bool lit =
          kLitBars[static_cast<std::size_t>(digit)].find(point.bar) != std::string_view::npos;
      EXPECT_EQ(
          IsInk(glyph, static_cast<int>(point.x * factor), static_cast<int>(point.y * factor)), lit)
          << "bar " << point.bar;
    }
    for (const double opening_y : {14.0, 25.0}) {
      EXPECT_FALSE(
          IsInk(glyph, static_cast<int>(7.0 * factor), static_cast<int>(opening_y * factor)));
    }
    for (int y = 0; y < glyph.height(); ++y) {
      for (int x = 0; x < glyph.width(); ++x) {
        if (!IsInk(glyph, x, y)) continue;
        ASSERT_TRUE(x < Px(14) && y >= Px(7) && y < Px(32))
            << "ink outside the box at (" << x << ", " << y << ")";
        ASSERT_EQ(Level(glyph, x, y), Level(set().digits[8], 0, y)) << "one tone per row";
      }
    }
  }
}

// The bar thickness follows the scale: 3 px at 100 % is 4.5 px at 150 %, rounded up.
TEST(ScaledDigit, BarThicknessFollowsTheScale) {
  for (const auto& [percent, thickness] :
       std::map<int, int>{{100, 3}, {125, 4}, {150, 5}, {175, 5}, {200, 6}, {250, 8}, {300, 9}}) {
    const Scale scale(percent);
    const RgbImage& eight = Set(scale).digits[8];
    const int column = scale.Px(7);  // through the middle of bars a, g and d
    int rows = 0;
    for (int y = 0; y < scale.Px(12); ++y) rows += IsInk(eight, column, y) ? 1 : 0;
    EXPECT_EQ(rows, thickness) << percent << " %";
  }
}

// The soft drop shadow: only down and right of ink, within the scaled offset plus blur,
// never as dark as ink, and clearly there at the offset below every ink pixel.
TEST_P(ScaledPictures, InkCastsItsShadowDownAndRightAtTheScaledOffset) {
  const int offset = Px(2);
  const int reach = offset + Px(1);
  std::vector<const RgbImage*> inked{&set().colon, &set().slash};
  for (const RgbImage& digit : set().digits) inked.push_back(&digit);
  for (const RgbImage* picture : inked) {
    for (int y = 0; y < picture->height(); ++y) {
      for (int x = 0; x < picture->width(); ++x) {
        if (IsInk(*picture, x, y)) {
          const int sx = x + offset;
          const int sy = y + offset;
          if (sx < picture->width() && !IsInk(*picture, sx, sy)) {
            ASSERT_GE(Background(sy) - Level(*picture, sx, sy), 12)
                << "no shadow at (" << sx << ", " << sy << ")";
          }
          continue;
        }
        if (Level(*picture, x, y) == Background(y)) continue;
        ASSERT_GE(Level(*picture, x, y), kShadowDarkest) << "(" << x << ", " << y << ")";
        bool cast = false;
        for (int dy = 1; dy <= reach && !cast; ++dy) {
          for (int dx = 1; dx <= reach && !cast; ++dx) cast = IsInk(*picture, x - dx, y - dy);
        }
        ASSERT_TRUE(cast) << "shade with no ink up and left of it at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST_P(ScaledPictures, ColonIsTwoSquareDotsAndTheSlashLeansLeftDownwards) {
  const int dot = Px(3);
  for (int y = 0; y < set().colon.height(); ++y) {
    for (int x = 0; x < set().colon.width(); ++x) {
      const bool in_dot =
          x < dot && ((y >= Px(12) && y < Px(12) + dot) || (y >= Px(24) && y < Px(24) + dot));
      ASSERT_EQ(IsInk(set().colon, x, y), in_dot) << "(" << x << ", " << y << ")";
    }
  }
  int previous_first = set().slash.width();
  int rows = 0;
  for (int y = 0; y < set().slash.height(); ++y) {
    int first = -1;
    int count = 0;
    for (int x = 0; x < set().slash.width(); ++x) {
      if (IsInk(set().slash, x, y)) {
        first = first < 0 ? x : first;
        ++count;
      }
    }
    if (count == 0) continue;
    ++rows;
    EXPECT_LE(first, previous_first) << "row " << y;
    // The stroke is 2.4 design pixels wide: each row holds the pixel centres inside it.
    const double width = 2.4 * scale().factor();
    EXPECT_TRUE(count >= width - 1 && count <= width + 1) << "row " << y << ": " << count;
    previous_first = first;
  }
  EXPECT_EQ(rows, Px(28) - Px(11));
  EXPECT_EQ(previous_first, 0) << "the stroke ends at the left edge";
}

// The help picture: the scaled face at its scaled place, and each arrow a straight
// black line ending a few scaled pixels short of the face.
TEST_P(ScaledPictures, HelpPictureHoldsTheScaledFaceAndItsArrows) {
  const RgbImage help = pictures::MakeHelpPicture(set(), {"Run When Windows", "Starts Or Not"});
  EXPECT_EQ(help.width(), Px(352));
  EXPECT_EQ(help.height(), Px(193));
  const RgbImage face = pictures::ComposeFace(set(), "12000001012000");
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < face.width(); ++x) {
      ASSERT_EQ(help.At(Px(21) + x, Px(76) + y), face.At(x, y)) << "(" << x << ", " << y << ")";
    }
  }
  struct Arrow {
    int x;
    bool above;
  };
  for (const Arrow arrow : {Arrow{34, true}, Arrow{111, true}, Arrow{204, true}, Arrow{322, true},
                            Arrow{69, false}, Arrow{156, false}, Arrow{247, false}}) {
    const int x = Px(arrow.x);
    const int tip = arrow.above ? Px(72) - 1 : Px(119);
    const int tail = arrow.above ? Px(34) : Px(157) - 1;
    const int step = arrow.above ? 1 : -1;
    for (int y = tail; y != tip + step; y += step) {
      ASSERT_EQ(help.At(x, y), pictures::kBlack) << "arrow " << arrow.x << " y " << y;
    }
    EXPECT_EQ(help.At(x, tip + step), pictures::kWhite) << "arrow " << arrow.x << " beyond tip";
    int head = 0;
    for (int dx = -Px(4); dx <= Px(4); ++dx) {
      head += help.At(x + dx, tip - 2 * step) == pictures::kBlack ? 1 : 0;
    }
    EXPECT_GT(head, Px(1)) << "arrow " << arrow.x << " has a head";
  }
}

// The start-at-logon caption is the one the platform passes, in any desktop's words: each
// line centred under its arrow in its slot, and nothing else in the picture changes with it.
TEST_P(ScaledPictures, HelpPictureDrawsTheLogonCaptionItIsGiven) {
  struct Caption {
    pictures::CaptionLines lines;
    std::array<int, 2> words{};
  };
  const std::array<Caption, 2> captions{{{{"Run When Windows", "Starts Or Not"}, {3, 3}},
                                         {{"Run When You", "Log In Or Not"}, {3, 4}}}};
  std::array<RgbImage, 2> helps{pictures::MakeHelpPicture(set(), captions[0].lines),
                                pictures::MakeHelpPicture(set(), captions[1].lines)};
  // The logon caption's own band: below the face's arrows' tails, left of Move's caption.
  const auto in_band = [&](int x, int y) { return y >= Px(158) && x < Px(112); };
  for (std::size_t c = 0; c < captions.size(); ++c) {
    const RgbImage& help = helps[c];
    for (std::size_t line = 0; line < 2; ++line) {
      SCOPED_TRACE(std::string(captions[c].lines[line]));
      const int top = Px(line == 0 ? 160 : 174);
      const int bottom = Px(line == 0 ? 170 : 184);  // capitals and descenders
      // Black columns of the line, and the words they make (words are further apart
      // than letters: more than a design pixel of white between them).
      int first = -1, last = -1, words = 0, white = Px(100);
      for (int x = 0; x < Px(112); ++x) {
        bool black = false;
        for (int y = top; y < bottom; ++y) black = black || help.At(x, y) == pictures::kBlack;
        if (!black) {
          ++white;
          continue;
        }
        words += white > Px(2) ? 1 : 0;
        first = first < 0 ? x : first;
        last = x;
        white = 0;
      }
      ASSERT_GE(first, 0) << "no caption line";
      EXPECT_NEAR((first + last) / 2.0, Px(69), Px(4));
      EXPECT_EQ(words, captions[c].words[line]);
    }
  }
  int differing = 0;
  for (int y = 0; y < helps[0].height(); ++y) {
    for (int x = 0; x < helps[0].width(); ++x) {
      if (helps[0].At(x, y) != helps[1].At(x, y)) {
        ASSERT_TRUE(in_band(x, y)) << "the caption changed (" << x << ", " << y << ")";
        ++differing;
      }
    }
  }
  EXPECT_GT(differing, 0);
}

// The icon at the window's scale: a 2 px bar at 100 % is 3 px at 150 %; at 125 % it
// stays 2 px, as 3 px bars would close the zeros' hollow.
TEST(ScaledIcon, PanelAndBarsFollowTheScale) {
  for (const auto& [percent, bar] :
       std::map<int, int>{{100, 2}, {125, 2}, {150, 3}, {175, 4}, {200, 4}, {250, 5}, {300, 6}}) {
    SCOPED_TRACE(std::to_string(percent) + " %");
    const Scale scale(percent);
    const pictures::IconPicture icon = pictures::MakeClockIcon(scale);
    ASSERT_EQ(icon.colour.width(), scale.Px(32));
    ASSERT_EQ(icon.colour.height(), scale.Px(32));
    for (int y = 0; y < icon.colour.height(); ++y) {
      for (int x = 0; x < icon.colour.width(); ++x) {
        const bool in_box =
            x >= scale.Px(1) && x < scale.Px(31) && y >= scale.Px(5) && y < scale.Px(23);
        if (!in_box) {
          ASSERT_TRUE(icon.transparent.At(x, y)) << "(" << x << ", " << y << ")";
        }
        if (icon.transparent.At(x, y)) {
          ASSERT_EQ(icon.colour.At(x, y), pictures::kBlack);
        }
      }
    }
    // The first "1" lights only its right bars: one dark run across its middle row.
    const int row = scale.Px(8) + scale.Px(3);
    int dark = 0;
    for (int x = scale.Px(1); x < scale.Px(7); ++x) dark += icon.colour.At(x, row).g < 0x60 ? 1 : 0;
    EXPECT_EQ(dark, bar);
  }
}

TEST(NearestScale, PicksTheClosestSupportedScaleAndTheLargerOnATie) {
  const std::map<int, int> expected{{96, 100},  {120, 125}, {144, 150}, {168, 175}, {192, 200},
                                    {240, 250}, {288, 300}, {72, 100},  {110, 125}, {132, 150},
                                    {216, 250}, {480, 300}, {0, 100}};
  for (const auto& [dpi, percent] : expected) {
    EXPECT_EQ(pictures::NearestScale(dpi).percent(), percent) << dpi << " dpi";
  }
}

}  // namespace
}  // namespace tavorin::asset_tests
