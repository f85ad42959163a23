// Replacing a small file so that a crash or a full disk leaves either the old
// contents or the new, never a torn mix: write a temporary file beside it, flush
// it to the disk, rename it over the old one, then flush the folder's entry.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tavorin::posix {

// What reading a small file found.
enum class FileRead {
  kRead,      // `contents` holds the whole file
  kMissing,   // nothing there (nor the folder that would hold it)
  kTooLarge,  // over the limit: not read
  kNotAFile,  // a folder, a pipe, a device
  kFailed,    // there, but it would not open or read (`error` says why)
};

struct SmallFile {
  FileRead status = FileRead::kMissing;
  std::string contents;
  std::error_code error;
};

// Reads the regular file at `path` (links followed) when it holds at most `limit` bytes.
SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t limit);

// The file's contents when it is a regular file of at most `limit` bytes; empty otherwise.
std::string ReadSmallFileText(const std::filesystem::path& path, std::size_t limit);

// Where a write to `path` lands: the end of its chain of symbolic links, so that a
// settings file linked into a dotfiles folder stays a link and its target changes.
std::filesystem::path FinalTarget(const std::filesystem::path& path);

// Replaces the file at FinalTarget(path) with `contents`, creating missing folders
// (owner-only), keeping the old file's permissions. Refuses to replace anything but
// a regular file. Empty when the file now holds `contents`.
[[nodiscard]] std::error_code ReplaceFileAtomically(const std::filesystem::path& path,
                                                    std::string_view contents);

}  // namespace tavorin::posix
