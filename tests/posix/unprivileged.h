// Runs a piece of a test as a user without special rights, so that permissions
// hold as they do for a user: root ignores a folder's missing write permission.
// The piece runs in a child process; what it returns comes back as text.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tavorin::posix::testing {

// The unprivileged user root's tests run as: "nobody".
inline constexpr uid_t kNobody = 65534;

// Lets the unprivileged user into `folder` (a scratch folder the test owns).
inline void OpenToUnprivileged(const std::filesystem::path& folder) {
  if (::geteuid() == 0) {
    ::chmod(folder.c_str(), 0777);
  }
}

// `piece`'s result, run as "nobody" when the test runs as root, else as the test's
// own user; nothing when the child could not run it to its end.
inline std::optional<std::string> RunUnprivileged(const std::function<std::string()>& piece) {
  int channel[2] = {-1, -1};
  if (::pipe(channel) != 0) {
    return std::nullopt;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(2);
    }
    const std::string result = piece();
    const bool sent =
        ::write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    ::_exit(sent ? 0 : 3);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(channel[0], buffer, sizeof(buffer))) > 0) {
    result.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(channel[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return result;
}

}  // namespace tavorin::posix::testing
