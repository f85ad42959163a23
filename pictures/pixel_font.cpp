/*
 * Sets one line of text from a constant table of bitmap glyphs and paints it into a picture.
 * TextWidth and DrawText both walk the text from left to right and take their steps from
 * AdvanceOf, so measuring and painting agree. Layout runs in whole design pixels; FillBlock alone
 * turns them into picture pixels. A space has no glyph and is handled apart from the table lookup.
 */
#include "pictures/pixel_font.h"

#include <array>
#include <stdexcept>
#include <string>

namespace tavorin::pictures {

namespace {

// Applied next to spaces as well, so a space between two letters parts them by 1 + 3 + 1 = 5
// design pixels.
constexpr int kLetterGap = 1;
constexpr int kSpaceWidth = 3;

// Rows 0-7 hold capitals and ascenders, rows 8-9 descenders; '#' is ink. Every glyph
// has ink in its first and last column, so only the letter gap separates letters.
struct Glyph {
  char letter = 0;
  // The rows of one glyph must be equally long: AdvanceOf takes the width from the first row
  // alone, so a longer row would run into the next letter.
  std::array<std::string_view, kLineHeight> rows;
};

// clang-format off
constexpr std::array kGlyphs{
    Glyph{'0', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##.", "....", "...."}},
    Glyph{'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###", "...", "..."}},
    Glyph{'A', {"..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", ".....", "....."}},
    Glyph{'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "####.", ".....", "....."}},
    Glyph{'E', {"####", "#...", "#...", "###.", "#...", "#...", "#...", "####", "....", "...."}},
    Glyph{'F', {"####", "#...", "#...", "###.", "#...", "#...", "#...", "#...", "....", "...."}},
    Glyph{'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "#...#", ".....", "....."}},
    Glyph{'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", "###", "...", "..."}},
    Glyph{'L', {"#...", "#...", "#...", "#...", "#...", "#...", "#...", "####", "....", "...."}},
    Glyph{'M', {"#.....#", "##...##", "#.#.#.#", "#..#..#", "#.....#", "#.....#", "#.....#", "#.....#", ".......", "......."}},
    Glyph{'N', {"#...#", "##..#", "##..#", "#.#.#", "#.#.#", "#..##", "#..##", "#...#", ".....", "....."}},
    Glyph{'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    Glyph{'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#", "#...#", ".....", "....."}},
    Glyph{'S', {".###.", "#...#", "#....", ".###.", "....#", "....#", "#...#", ".###.", ".....", "....."}},
    Glyph{'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", ".....", "....."}},
    Glyph{'W', {"#.....#", "#.....#", "#.....#", "#..#..#", "#..#..#", "#.#.#.#", "##...##", "#.....#", ".......", "......."}},
    Glyph{'Y', {"#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#..", "..#..", "..#..", ".....", "....."}},
    Glyph{'a', {"....", "....", "....", ".##.", "...#", ".###", "#..#", ".###", "....", "...."}},
    Glyph{'c', {"...", "...", "...", ".##", "#..", "#..", "#..", ".##", "...", "..."}},
    Glyph{'d', {"...#", "...#", "...#", ".###", "#..#", "#..#", "#..#", ".###", "....", "...."}},
    Glyph{'e', {"....", "....", "....", ".##.", "#..#", "####", "#...", ".###", "....", "...."}},
    Glyph{'g', {"....", "....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", "###."}},
    Glyph{'h', {"#...", "#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
    Glyph{'i', {".", "#", ".", "#", "#", "#", "#", "#", ".", "."}},
    Glyph{'l', {"#", "#", "#", "#", "#", "#", "#", "#", ".", "."}},
    Glyph{'n', {"....", "....", "....", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
    Glyph{'o', {"....", "....", "....", ".##.", "#..#", "#..#", "#..#", ".##.", "....", "...."}},
    Glyph{'p', {"....", "....", "....", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."}},
    Glyph{'r', {"...", "...", "...", "#.#", "##.", "#..", "#..", "#..", "...", "..."}},
    Glyph{'s', {"....", "....", "....", ".###", "#...", ".##.", "...#", "###.", "....", "...."}},
    Glyph{'t', {"...", ".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#", "...", "..."}},
    Glyph{'u', {"....", "....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "....", "...."}},
    Glyph{'v', {".....", ".....", ".....", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", ".....", "....."}},
    Glyph{'w', {".....", ".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", ".....", "....."}},
    Glyph{'x', {".....", ".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", ".....", "....."}},
    Glyph{'y', {"....", "....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "...#", "###."}},
};
// clang-format on

const Glyph& GlyphFor(char letter) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.letter == letter) {
      return glyph;
    }
  }
  // The std::string has to be built first; adding a char to a bare literal would move a pointer
  // instead of appending.
  throw std::invalid_argument(std::string("the help font has no glyph for '") + letter + "'");
}

// Leaves out the letter gap: 3 for a space, 1 for 'i', 7 for 'M'. The space is answered before the
// lookup, which would throw for it.
int AdvanceOf(char letter) {
  return letter == ' ' ? kSpaceWidth : static_cast<int>(GlyphFor(letter).rows[0].size());
}

// Scales both edges of the design pixel, not its size, so the next block starts exactly where this
// one ends. RgbImage::Set checks no bounds, so the block must lie inside the picture.
void FillBlock(RgbImage& picture, int design_x, int design_y, Rgb colour, Scale scale) {
  for (int y = scale.Px(design_y); y < scale.Px(design_y + 1); ++y) {
    for (int x = scale.Px(design_x); x < scale.Px(design_x + 1); ++x) {
      picture.Set(x, y, colour);
    }
  }
}

}  // namespace

// "Hide" gives 5 + 1 + 4 + 4 for its letters plus 3 gaps, 17 in total; empty text gives 0. A
// character without a glyph throws here too.
int TextWidth(std::string_view text) {
  int width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += AdvanceOf(text[i]) + (i + 1 < text.size() ? kLetterGap : 0);
  }
  return width;
}

// Letters are painted as they are looked up, so those before a missing character are already in
// the picture when it throws.
void DrawText(RgbImage& picture, std::string_view text, int left, int top, Rgb colour,
              Scale scale) {
  // Stays in design pixels, so rounding does not add up from letter to letter.
  int x = left;
  for (const char letter : text) {
    if (letter != ' ') {
      const Glyph& glyph = GlyphFor(letter);
      for (int row = 0; row < kLineHeight; ++row) {
        const std::string_view line = glyph.rows[static_cast<std::size_t>(row)];
        for (std::size_t column = 0; column < line.size(); ++column) {
          if (line[column] == '#') {
            FillBlock(picture, x + static_cast<int>(column), top + row, colour, scale);
          }
        }
      }
    }
    x += AdvanceOf(letter) + kLetterGap;
  }
}

}  // namespace tavorin::pictures
