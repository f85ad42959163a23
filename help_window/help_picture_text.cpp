/*
 * Puts the help picture into words, joining each hot spot's place and caption as "place:
 * caption.", and derives the check box's name from its visible label.
 */
#include "help_window/help_picture_text.h"

#include <string_view>

#include "core/help_layout.h"
#include "core/hot_spots.h"

namespace tavorin {

namespace {

// A caption's lines as one phrase; an empty line only keeps a slot in the picture.
std::string Phrase(const std::array<std::string_view, 2>& lines) {
  std::string phrase;
  for (const std::string_view line : lines) {
    if (line.empty()) {
      continue;
    }
    // The space goes in only between kept lines, so {"", "Exit"} gives "Exit" with no leading
    // blank.
    if (!phrase.empty()) {
      phrase += ' ';
    }
    phrase += line;
  }
  return phrase;
}

}  // namespace

std::string HelpPictureText(const DesktopWords& words) {
  std::string text = "The clock's face and what each part of it does.";
  for (const HotSpot& spot : kHotSpots) {
    const auto& caption = spot.cell == kRunAtLogonCell ? words.logonCaption : spot.helpCaption;
    text += ' ';
    text += spot.place;
    text += ": ";
    text += Phrase(caption);
    text += '.';
  }
  return text;
}

std::string HelpBoxName() {
  const std::string_view label = kHelpLabelText;
  // Four leading spaces are cut here; a label of spaces alone would make substr throw.
  return std::string(label.substr(label.find_first_not_of(' ')));
}

}  // namespace tavorin
