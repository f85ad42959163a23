// The help window "About" on Linux: the annotated face picture, the show-at-start
// box and Close. A normal window with a task-bar entry; its close box reports
// instead of closing.
#pragma once

#include <QByteArray>
#include <QMargins>
#include <QPoint>
#include <QWidget>

#include <map>
#include <optional>

#include "platform/platform.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavorin::qt_linux {

class Pictures;

class HelpWindow final : public QWidget {
 public:
  HelpWindow(const Pictures& images, PlatformEvents& events);

  // As `view` says (the box's state a program write, never reported as a click);
  // centred on the screen the first time, its frame included; afterwards where the
  // user left it.
  void ShowAndActivate(const HelpWindowView& view);
  // Hidden where it stands, to show there again.
  void Hide();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The first map, the frame's extents and each move: the window manager's frame is
  // known only once it has framed the window.
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
  // A click on the caption; the focus entering and leaving Close and the box.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PlatformEvents& events_;
  QCheckBox* box_ = nullptr;  // owned by this window, as Qt children are
  QPushButton* close_ = nullptr;
  [[nodiscard]] QWidget* Control(HelpTabStop stop) const;
  QLabel* label_ = nullptr;  // the box's caption
  // Each control's focus ring, shown while it has the focus and the user works the
  // window from the keyboard.
  std::map<QWidget*, QWidget*> rings_;
  bool ringsShown_ = false;
  // Where the client area stands when `frame` around it is centred on the screen.
  [[nodiscard]] QPoint CentredCorner(const QMargins& frame) const;
  // Moves the window where its frame, as the window manager drew it, is centred.
  void CentreInFrame();

  bool shownBefore_ = false;
  // After the first show, the window is moved until it stands centred in its frame, at
  // most this many times: a window manager that keeps it elsewhere is not fought.
  static constexpr int kCorrections = 3;
  int correctionsLeft_ = 0;
  // Where its client area stood when it was last hidden.
  std::optional<QPoint> leftAt_;
};

}  // namespace tavorin::qt_linux
