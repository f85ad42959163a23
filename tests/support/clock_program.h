// The clock program under test, as every scenario sees it, whichever build of
// it runs: started on a display of its own, its window found, its face read
// off the screen, its stored settings read, and a pointer to use it with.
// WineClock runs the Windows program under Wine; a native clock can stand in
// its place behind the same calls.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "support/face_reader.h"
#include "support/image.h"
#include "support/x_display.h"

namespace tavorin::support {

// The clock window as the program's own window system reports it.
struct ClockWindow {
  bool found = false;
  bool visible = false;
  std::string title;
  int left = 0, top = 0;              // the window's top-left corner on the screen
  int clientLeft = 0, clientTop = 0;  // the face's top-left corner on the screen
  int clientWidth = 0, clientHeight = 0;
};

using StoredSettings = std::map<std::string, std::string>;

class ClockProgram {
 public:
  ClockProgram() = default;
  virtual ~ClockProgram() = default;
  ClockProgram(const ClockProgram&) = delete;
  ClockProgram& operator=(const ClockProgram&) = delete;

  // Starts the clock; `environment` is added to its own (a faked clock, say).
  virtual void StartClock(const std::map<std::string, std::string>& environment) = 0;
  // The clock window as it is now; found=false while there is none.
  virtual ClockWindow FindClockWindow() = 0;
  // Whether the clock process has ended within `timeout`.
  virtual bool ClockEnds(std::chrono::milliseconds timeout) = 0;
  // "running", "ended with exit code N" or "not started", for failure messages.
  virtual std::string ClockState() = 0;
  // The settings the clock has stored; nothing while it has stored none.
  virtual std::optional<StoredSettings> ReadStoredSettings() = 0;
  // The display the clock shows on: screenshots and the pointer.
  virtual XDisplay& x() = 0;
  // A screenshot, kept as evidence should the run fail.
  virtual Image Capture() = 0;
  // The face pictures the clock is drawn with.
  virtual const FaceReader& faces() = 0;
  // Leaves evidence for a failed run (screenshots, logs); otherwise drops it.
  virtual void Finish(bool failed) = 0;

  // The face of `window` as the screen shows it now.
  FaceReading ReadClockFace(const ClockWindow& window) {
    return faces().Read(Capture(), {window.clientLeft, window.clientTop});
  }
};

}  // namespace tavorin::support
