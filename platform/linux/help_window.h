// The help window "About" on Linux: the annotated face picture, the show-at-start
// box and Close. A normal window with a task-bar entry; its close box reports
// instead of closing.
#pragma once

#include <QByteArray>
#include <QWidget>

#include "platform/platform.h"

class QCheckBox;
class QPushButton;

namespace tavorin::linux {

class Pictures;

class HelpWindow final : public QWidget {
 public:
  HelpWindow(const Pictures& images, PlatformEvents& events);

  // Centred on the screen the first time, its frame included; afterwards where the
  // user left it.
  void ShowAndActivate();
  [[nodiscard]] bool Checked() const;
  // A program write: never reported as a click.
  void SetChecked(bool checked);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The first map: the window manager's frame is known only now.
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  PlatformEvents& events_;
  QCheckBox* box_ = nullptr;  // owned by this window, as Qt children are
  QPushButton* close_ = nullptr;
  bool shownBefore_ = false;
  bool centreFrameWhenMapped_ = false;
};

}  // namespace tavorin::linux
