// One measurement of one program, as "key=value" lines: written by bench_run, read by
// bench_report.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class Result {
 public:
  void Set(const std::string& key, const std::string& value) { values_[key] = value; }
  void Set(const std::string& key, double value);

  [[nodiscard]] std::optional<std::string> Text(const std::string& key) const;
  [[nodiscard]] std::optional<double> Number(const std::string& key) const;
  [[nodiscard]] std::vector<double> Numbers(const std::string& key) const;  // space-separated

  void Write(const std::filesystem::path& path) const;
  static Result Read(const std::filesystem::path& path);

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace bench
