/*
 * Turns an error code into a short lower-case phrase that can stand inside a longer sentence.
 * Common errno values get fixed wording; the rest fall back to the category's own message.
 */
#include "platform/posix/problem_words.h"

#include <cerrno>

namespace tavorin::posix {

std::string ReasonFor(std::error_code error) {
  // Other categories speak plain words of their own.
  const bool system =
      error.category() == std::generic_category() || error.category() == std::system_category();
  // Numbers of other categories may coincide with errno values but mean something else, so they
  // become 0, which matches no case and reaches the default.
  switch (system ? error.value() : 0) {
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "the file system is read-only";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EFBIG:
      return "the file would be larger than the system allows";
    case EISDIR:
      return "a folder stands in the file's place";
    case ENOTDIR:
      return "a file stands where a folder should be";
    case ELOOP:
      return "its symbolic links go round in a loop";
    case EINVAL:
      return "it is not a regular file";
    default:
      break;
  }
  std::string words = error.message();
  if (!words.empty() && words.front() >= 'A' && words.front() <= 'Z') {
    words.front() = static_cast<char>(words.front() - 'A' + 'a');
  }
  return words;
}

}  // namespace tavorin::posix
