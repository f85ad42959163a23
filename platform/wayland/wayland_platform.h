// The desktop platform on Wayland compositors that offer the layer shell: the clock
// window is a layer surface on the clock's own connection (layer_clock.h); the rest is
// what every Linux window system shares (session_platform.h), the help window through
// Qt's own Wayland plugin. This file is the seam's side of it: the face's cells, as the
// core describes them, become one picture, its outline and its tooltips.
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
  void UpdateFaceCells(const std::vector<FaceCellView>& changed) override;
  [[nodiscard]] int DisplayScale() const override { return Face().Scale().percent(); }
  [[nodiscard]] PixelPoint WindowPosition() const override;
  void MoveWindowTo(PixelPoint topLeft) override;
  void ShowClockWindow() override;
  void HideClockWindow() override;
  void SetTopMostBand(bool topMost) override;
  // The compositor holds the pointer for the surface while a button is down.
  void HoldPointer(bool /*hold*/) override {}
  // A layer surface has no move of the compositor's: the core's drag moves its margins.
  [[nodiscard]] bool MoveWindowWithPointer() override { return false; }
  [[nodiscard]] std::vector<Monitor> Monitors() const override;
  // The keyboard route is not built on the layer shell yet: the surface asks for no
  // keyboard, so a route the core opens ends at once (OnKeyboardFocusLost) and no ring
  // is drawn.
  void TakeKeyboardFocus() override;
  void GiveKeyboardFocusBack() override {}
  void ShowKeyboardFocus(int /*cell*/) override {}
  // The face's accessible objects are Qt widgets' on X11 (face_accessible.h); the layer
  // surface is no Qt window, so nothing is announced yet.
  void Announce(const AccessibleNews& /*news*/) override {}
  void ShowProblem(std::string_view message, ProblemNotePlace place) override;

 private:
  [[nodiscard]] int CellAt(QPoint inFace) const override;
  void OnPress(PointerButton button, PointerPlace at) override;
  void OnMove(PointerButtons held, PointerPlace at) override;
  void OnRelease(PointerButton button, PointerPlace at) override;
  void OnPointerLost() override;
  void OnOutputsChanged() override;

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
  // Each cell as the core last described it, and the picture that makes it.
  std::array<FaceCellView, kCellCount> cells_{};
  std::array<QImage, kCellCount> pictures_;
  QImage face_;
  bool changed_ = true;
  bool outlineChanged_ = false;
  bool tipsChanged_ = true;
  bool seeThrough_ = false;
};

}  // namespace tavorin::wayland
