/*
 * Writes each result as one line on stdout and converts text between UTF-16 and UTF-8. The Put and
 * PutHex variants reduce their value to a string and end in PutLine, the one place that writes
 * bytes. PrepareOutput has to run before the first line, since the mode it sets applies only to
 * later writes.
 */
#include "probe_output.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace probe {

void PrepareOutput() {
  // Text mode would turn every "\n" into "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
}

void PutLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Flushed per line, so a reader on a pipe sees it at once, even if the process later hangs or
  // dies.
  std::fflush(stdout);
}

void Put(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  PutLine(line);
}

void Put(std::string_view key, long long value) { Put(key, std::to_string(value)); }

void PutHex(std::string_view key, unsigned long long value) { Put(key, Hex(value)); }

std::string Hex(unsigned long long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%llx", value);
  return buffer;
}

std::string ToUtf8(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  // The first call only measures. The explicit length means no terminator is counted or written.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                      nullptr, nullptr);
  return result;
}

std::wstring FromUtf8(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
  return result;
}

}  // namespace probe
