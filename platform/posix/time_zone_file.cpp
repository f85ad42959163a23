/*
 * Joins the link's target to the inode, size and modification time of the file behind it.
 */
#include "platform/posix/time_zone_file.h"

#include <sys/stat.h>

#include <system_error>

namespace tavorin::posix {

std::string TimeZoneFingerprint(const std::filesystem::path& folder) {
  const std::filesystem::path localTime = folder / "localtime";
  std::error_code error;
  // For a plain file this fails without throwing and leaves the text empty; stat still identifies
  // the file.
  std::string fingerprint = std::filesystem::read_symlink(localTime, error).string();
  struct stat info {};
  if (::stat(localTime.c_str(), &info) == 0) {
    fingerprint += '|' + std::to_string(info.st_ino) + '|' + std::to_string(info.st_size) + '|' +
                   std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec);
  }
  return fingerprint;
}

}  // namespace tavorin::posix
