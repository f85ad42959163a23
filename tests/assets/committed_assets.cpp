/*
 * Builds the list of asset names and loads bitmaps on demand, keeping each one in a function-local
 * cache so that tests reading the same picture share one decoded copy.
 */
#include "committed_assets.h"

#include <map>

namespace tavorin::asset_tests {

std::filesystem::path CommittedAssetsDir() { return TAVORIN_COMMITTED_ASSETS_DIR; }

std::filesystem::path GeneratorExecutable() { return TAVORIN_ASSET_GENERATOR; }

const std::vector<std::string>& AssetFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int digit = 0; digit <= 9; ++digit) {
      all.push_back(DigitFileName(digit));
    }
    for (const char* name : {"blank.bmp", "colon.bmp", "slash.bmp", "left_cap.bmp", "right_cap.bmp",
                             "clock.ico", "help.bmp"}) {
      all.emplace_back(name);
    }
    return all;
  }();
  return names;
}

std::string DigitFileName(int digit) { return "digit_" + std::to_string(digit) + ".bmp"; }

const support::Image& CommittedBmp(std::string_view file_name) {
  // std::less<> lets find take the string_view directly. Map nodes stay put when others are added,
  // so references handed out earlier remain valid.
  static std::map<std::string, support::Image, std::less<>> cache;
  const auto found = cache.find(file_name);
  if (found != cache.end()) {
    return found->second;
  }
  return cache.emplace(std::string(file_name), support::ReadBmp(CommittedAssetsDir() / file_name))
      .first->second;
}

}  // namespace tavorin::asset_tests
