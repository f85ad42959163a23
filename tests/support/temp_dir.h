// A fresh directory under $TMPDIR, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

namespace tavorin::support {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tavorin::support
