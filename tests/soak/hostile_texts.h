// Texts no setting may be read as, by setting, for every store that holds texts (the
// registry's REG_SZ, the Linux key file, the simulated desktop's store). Each is chosen
// so that a lax reading (a number prefix, wrap-around, a zero for garbage) would show.
#pragma once

#include <string>
#include <vector>

namespace tavorin::soak {

struct HostileText {
  const char* setting;
  std::string text;
};

inline std::vector<HostileText> HostileTexts() {
  return {
      {"Left", "1500px"},
      {"Left", ""},
      {"Left", "4294968796"},  // 2^32 + 1500
      {"Left", "1e999"},
      {"Top", "2147483648"},
      {"Top", "   "},
      {"Top", "NaN"},
      {"Top", "-4294966546"},  // -2^32 + 750
      {"AmerEuro", "FALSEHOOD"},
      {"AmerEuro", ""},
      {"AmerEuro", "0x0"},
      {"TopMost", "no"},
      {"TopMost", ""},
      {"TopMost", "-Infinity"},
      {"TopMost", std::string(10000, 'x')},
      {"Startup", "yes"},
      {"Startup", ""},
      {"Startup", "1e999"},
      {"ShowAbout", "0abc"},
      {"ShowAbout", ""},
      {"ShowAbout", "4294967296"},  // 2^32
  };
}

}  // namespace tavorin::soak
