// key=value lines on stdout, UTF-8, LF only, so the Linux side reads them as they are.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace probe {

void PrepareOutput();
void Put(std::string_view key, std::string_view value);
void Put(std::string_view key, long long value);
void PutHex(std::string_view key, unsigned long long value);
void PutLine(std::string_view line);

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// Lower-case hex with "0x", the form every handle and style is printed in.
std::string Hex(unsigned long long value);

}  // namespace probe
