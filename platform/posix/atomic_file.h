// Replacing a small file so that a crash or a full disk leaves either the old
// contents or the new, never a torn mix: write a temporary file beside it, flush
// it to the disk, rename it over the old one, then flush the folder's entry.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavorin::posix {

// Creates missing folders (owner-only); true when `path` now holds `contents`.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The file's contents when it is a regular file of at most `limit` bytes; empty otherwise.
std::string ReadSmallFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace tavorin::posix
