#include "support/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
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

// Millimetres at 96 dpi, which RandR wants beside the pixels.
int Millimetres(int pixels) { return (pixels * 254 + 480) / 960; }

std::string Geometry(const Rect& area) {
  return std::to_string(area.width) + "/" + std::to_string(Millimetres(area.width)) + "x" +
         std::to_string(area.height) + "/" + std::to_string(Millimetres(area.height)) + "+" +
         std::to_string(area.x) + "+" + std::to_string(area.y);
}

// `xrandr --listmonitors` output to monitors.
std::vector<XMonitor> ParseMonitorList(const std::string& text) {
  // " 0: +*NAME 800/211x600/158+1024+0  OUTPUT": + marks an automatic monitor, * the primary.
  static const std::regex line(
      R"(^\s*\d+:\s+([+*]*)(\S+)\s+(\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+))");
  std::vector<XMonitor> monitors;
  std::istringstream lines(text);
  for (std::string row; std::getline(lines, row);) {
    std::smatch match;
    if (std::regex_search(row, match, line)) {
      monitors.push_back(
          {match[2],
           {std::stoi(match[5]), std::stoi(match[6]), std::stoi(match[3]), std::stoi(match[4])},
           match[1].str().find('*') != std::string::npos});
    }
  }
  return monitors;
}

}  // namespace

XvfbDisplay::XvfbDisplay(const std::filesystem::path& log)
    : XvfbDisplay(log, ScreenLayout{kWidth, kHeight, {}}) {}

XvfbDisplay::XvfbDisplay(const std::filesystem::path& log, const ScreenLayout& layout)
    : scratch_(log.parent_path() / "xrandr.txt") {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  const UniqueFd readEnd(ends[0]);
  {
    const UniqueFd writeEnd(ends[1]);
    Command command;
    // -br: a black root from the start, as Wine's desktop sets it anyway.
    // -noreset: for the reason scripts/virtual_display.sh gives, where the scripts start theirs.
    const std::string size =
        std::to_string(layout.width) + "x" + std::to_string(layout.height) + "x24";
    command.argv = {"Xvfb", "-displayfd", "3",   "-screen", "0",
                    size,   "-nolisten",  "tcp", "-br",     "-noreset"};
    command.output = log;
    command.passedFds = {writeEnd.get()};
    server_ = std::make_unique<ChildProcess>(command);
  }
  try {
    name_ = std::string(1, ':').append(ReadDisplayNumber(readEnd.get()));
  } catch (const std::runtime_error& error) {
    // Xvfb says why it could not start in its own log.
    std::ifstream said(log);
    std::ostringstream text;
    text << said.rdbuf();
    throw std::runtime_error(std::string(error.what()) + "; its log:\n" + text.str());
  }
  SetMonitors(layout.monitors);
}

void XvfbDisplay::SetMonitors(const std::vector<XMonitor>& monitors) const {
  // The screen's one output can belong to one monitor only; the others have none.
  const char* output = "screen";
  for (const XMonitor& monitor : monitors) {
    const std::string name = (monitor.primary ? "*" : "") + monitor.name;
    const CommandResult result = RunCommand(
        {{"xrandr", "--display", name_, "--setmonitor", name, Geometry(monitor.area), output},
         {},
         {}},
        std::chrono::seconds(30), scratch_);
    if (result.exitCode != 0) {
      throw std::runtime_error("xrandr --setmonitor " + name + " failed: " + result.output);
    }
    output = "none";
  }
}

std::vector<XMonitor> XvfbDisplay::Monitors() const {
  const CommandResult result =
      RunCommand({{"xrandr", "--display", name_, "--listmonitors"}, {}, {}},
                 std::chrono::seconds(30), scratch_);
  if (result.exitCode != 0) {
    throw std::runtime_error("xrandr --listmonitors failed: " + result.output);
  }
  return ParseMonitorList(result.output);
}

}  // namespace tavorin::support
