#include "support/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/unique_fd.h"

namespace tavorin::support {

namespace {

constexpr int kStartTimeoutMs = 30000;

// Reads the display number that Xvfb writes, with a newline, once it is ready.
std::string ReadDisplayNumber(int fd) {
  std::string text;
  while (text.find('\n') == std::string::npos) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, kStartTimeoutMs) <= 0) {
      throw std::runtime_error("Xvfb did not report a display number in time");
    }
    char buffer[32];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) {
      throw std::runtime_error("Xvfb ended before reporting a display number");
    }
    text.append(buffer, static_cast<size_t>(count));
  }
  return text.substr(0, text.find('\n'));
}

}  // namespace

XvfbDisplay::XvfbDisplay(const std::filesystem::path& log) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  const UniqueFd readEnd(ends[0]);
  {
    const UniqueFd writeEnd(ends[1]);
    Command command;
    // -br: a black root from the start, as Wine's desktop sets it anyway.
    command.argv = {"Xvfb",      "-displayfd",
                    "3",         "-screen",
                    "0",         std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24",
                    "-nolisten", "tcp",
                    "-br",       "-noreset"};
    command.output = log;
    command.passedFd = writeEnd.get();
    server_ = std::make_unique<ChildProcess>(command);
  }
  name_ = std::string(1, ':').append(ReadDisplayNumber(readEnd.get()));
}

}  // namespace tavorin::support
