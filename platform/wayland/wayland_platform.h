// The desktop platform on Wayland compositors that offer the layer shell: the clock
// window is a layer surface on the clock's own connection (layer_clock.h); the rest is
// what every Linux window system shares (session_platform.h), the help window through
// Qt's own Wayland plugin. This file is the seam's side of it: the face's cells become
// one picture, its outline and its tooltips' rectangles.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/face_layout.h"
#include "platform/linux/pictures.h"
#include "platform/linux/session_platform.h"
#include "platform/platform.h"
#include "platform/wayland/layer_clock.h"
#include "platform/wayland/wayland_connection.h"

namespace tavorin::wayland {

class WaylandPlatform final : public qt_linux::SessionPlatform, public LayerClockListener {
 public:
  // Needs the QApplication to exist; `connection` offers the layer shell.
  explicit WaylandPlatform(std::unique_ptr<Connection> connection);
  ~WaylandPlatform() override;

  // Loads the clock and runs the event loop until the process ends.
  int Run(PlatformEvents& events);

  void MakeSeeThrough() override;
  void SetCellGlyph(int cell, int digit) override;
  void SetCellTooltip(int cell, std::string_view text) override;
  [[nodiscard]] PixelPoint WindowPosition() const override;
  void MoveWindowTo(PixelPoint topLeft) override;
  void ShowClockWindow() override;
  void HideClockWindow() override;
  void SetTopMostBand(bool topMost) override;
  [[nodiscard]] PixelRect CellBounds(int cell) const override;
  // The compositor holds the pointer for the surface while a button is down.
  void HoldPointer(bool /*hold*/) override {}
  [[nodiscard]] std::vector<Monitor> Monitors() const override;
  void ShowProblem(std::string_view message) override;

 private:
  void OnPress(PointerButton button, PointerPlace at) override;
  void OnMove(PointerButtons held, PointerPlace at) override;
  void OnRelease(PointerButton button, PointerPlace at) override;
  void OnPointerLost() override;
  void OnOutputsChanged() override;

  [[nodiscard]] QRect CellRect(int cell) const;
  // The face's pictures, at the outputs' scale.
  [[nodiscard]] const qt_linux::Pictures& Face() const {
    return scaledFace_ ? *scaledFace_ : Images();
  }
  // Draws the cells changed since the last call into the face and shows it: called as
  // the event loop goes idle, so a tick's cells reach the compositor in one commit.
  void PaintChangedCells();
  void UpdateTips();

  std::unique_ptr<Connection> connection_;
  // Drawn for the outputs' scale where it is not 100 %: the help window's pictures stay at
  // 100 %, and Qt's Wayland plugin scales that window as it scales its own.
  std::optional<qt_linux::Pictures> scaledFace_;
  std::unique_ptr<LayerClock> clock_;
  std::array<QImage, kCellCount> pictures_;
  std::array<QString, kCellCount> tooltips_;
  QImage face_;
  bool changed_ = true;
  bool outlineChanged_ = false;
  bool tipsChanged_ = true;
  bool seeThrough_ = false;
};

}  // namespace tavorin::wayland
