/*
 * Keeps a measurement as text values by key and converts them to numbers on request. Write and
 * Read carry the map through a file with one pair per line, so neither keys nor values may contain
 * a line break.
 */
#include "result_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bench {

void Result::Set(const std::string& key, double value) {
  std::ostringstream text;
  // The default of six digits would turn 1234567 into 1.23457e+06.
  text.precision(15);
  text << value;
  values_[key] = text.str();
}

std::optional<std::string> Result::Text(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::optional<double> Result::Number(const std::string& key) const {
  const auto text = Text(key);
  if (!text || text->empty()) return std::nullopt;
  try {
    // A text that does not start with a number, or is out of range, throws here and counts as no
    // value.
    return std::stod(*text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<double> Result::Numbers(const std::string& key) const {
  std::vector<double> numbers;
  std::istringstream in(Text(key).value_or(""));
  // Stops at the first item that is not a number; a missing key gives an empty list.
  for (double number = 0; in >> number;) numbers.push_back(number);
  return numbers;
}

void Result::Write(const std::filesystem::path& path) const {
  std::ofstream out(path);
  for (const auto& [key, value] : values_) out << key << '=' << value << '\n';
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

Result Result::Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  Result result;
  for (std::string line; std::getline(in, line);) {
    // Splits at the first equals sign, so a value may contain more of them but a key may not.
    const auto equals = line.find('=');
    if (equals != std::string::npos) {
      result.values_[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return result;
}

}  // namespace bench
