// Where the committed pictures and the generator live, and cached access to the pictures.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/image.h"

namespace tavorin::asset_tests {

std::filesystem::path CommittedAssetsDir();
std::filesystem::path GeneratorExecutable();

// Every file the generator writes, and nothing else.
const std::vector<std::string>& AssetFileNames();

// "digit_0.bmp" ... "digit_9.bmp".
std::string DigitFileName(int digit);

// Read once per test run; throws if the file is missing or malformed.
const support::Image& CommittedBmp(std::string_view file_name);

}  // namespace tavorin::asset_tests
