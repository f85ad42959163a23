// A private X server for one test: Xvfb picks a free display number itself
// (-displayfd), so parallel tests never collide; it is stopped by its pid.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "support/child_process.h"

namespace tavorin::support {

class XvfbDisplay {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;

  explicit XvfbDisplay(const std::filesystem::path& log);

  // ":N", for DISPLAY.
  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

}  // namespace tavorin::support
