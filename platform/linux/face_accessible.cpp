#include "platform/linux/face_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QRect>
#include <QString>

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/linux/face_window.h"
#include "platform/platform.h"

namespace tavorin::qt_linux {

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The core's button on `cell` as it describes it now; nothing when it names none there.
std::optional<AccessibleButton> ButtonOnCell(const FaceWindow& window, int cell) {
  for (AccessibleButton& button : window.Events().DescribeClockWindow().buttons) {
    if (button.cell == cell) {
      return std::move(button);
    }
  }
  return std::nullopt;
}

// One hot spot. It lives as long as the window's interface, which deletes it.
class HotSpotAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  HotSpotAccessible(FaceWindow& window, int cell) : window_(window), cell_(cell) {}

  [[nodiscard]] int Cell() const { return cell_; }

  [[nodiscard]] bool isValid() const override { return true; }
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QWindow* window() const override { return window_.windowHandle(); }
  [[nodiscard]] QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(&window_);
  }
  [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override {
    return -1;
  }
  [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override {
    return nullptr;
  }

  [[nodiscard]] QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) {
      return {};
    }
    const auto button = ButtonOnCell(window_, cell_);
    return button ? Text(button->name) : QString();
  }
  void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

  // Logical pixels on the screen, as Qt's bridge wants them; the clock turns Qt's own
  // scaling off, so these are the X server's pixels too.
  [[nodiscard]] QRect rect() const override {
    const auto button = ButtonOnCell(window_, cell_);
    if (!button) {
      return {};
    }
    const PixelRect& cell = button->bounds;
    return QRect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top)
        .translated(window_.mapToGlobal(QPoint(0, 0)));
  }
  [[nodiscard]] QAccessible::Role role() const override { return QAccessible::PushButton; }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    if (!window_.isVisible()) {
      state.invisible = true;
      state.offscreen = true;
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  [[nodiscard]] QStringList actionNames() const override {
    const auto button = ButtonOnCell(window_, cell_);
    return button && button->pressable ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name != pressAction() || actionNames().isEmpty()) {
      return;
    }
    // After the client has its answer: a press may end the process, and the client
    // would then hear of a failed call.
    PlatformEvents& events = window_.Events();
    const int cell = cell_;
    QMetaObject::invokeMethod(
        &window_, [&events, cell] { events.OnAccessibleAction(cell); }, Qt::QueuedConnection);
  }
  [[nodiscard]] QStringList keyBindingsForAction(const QString& /*name*/) const override {
    return {};
  }

 private:
  FaceWindow& window_;
  const int cell_;
};

// The clock window: named by the face's reading, asked anew at each question. Its
// change every second is announced to nobody; a client reads it when it wants it.
class FaceAccessible final : public QAccessibleWidget {
 public:
  explicit FaceAccessible(FaceWindow& window)
      : QAccessibleWidget(&window, QAccessible::Window), window_(window) {}

  FaceAccessible(const FaceAccessible&) = delete;
  FaceAccessible& operator=(const FaceAccessible&) = delete;
  FaceAccessible(FaceAccessible&&) = delete;
  FaceAccessible& operator=(FaceAccessible&&) = delete;

  [[nodiscard]] QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      return Text(window_.Events().DescribeClockWindow().name);
    }
    return QAccessibleWidget::text(t);
  }

  [[nodiscard]] int childCount() const override {
    return static_cast<int>(window_.Events().DescribeClockWindow().buttons.size());
  }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    const auto buttons = window_.Events().DescribeClockWindow().buttons;
    if (index < 0 || index >= static_cast<int>(buttons.size())) {
      return nullptr;
    }
    return ButtonInterface(buttons[static_cast<std::size_t>(index)].cell);
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    const auto buttons = window_.Events().DescribeClockWindow().buttons;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
      if (ButtonInterface(buttons[index].cell) == child) {
        return static_cast<int>(index);
      }
    }
    return -1;
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    for (const AccessibleButton& button : window_.Events().DescribeClockWindow().buttons) {
      QAccessibleInterface* child = ButtonInterface(button.cell);
      if (child->rect().contains(x, y)) {
        return child;
      }
    }
    return nullptr;
  }

  ~FaceAccessible() override {
    // Qt's cache owns the buttons' interfaces and deletes this one with its window.
    for (const auto& [cell, id] : buttons_) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }

 private:
  // The same interface for a cell at every question, so a client's handle on it lasts.
  QAccessibleInterface* ButtonInterface(int cell) const {
    const auto known = buttons_.find(cell);
    if (known != buttons_.end()) {
      return QAccessible::accessibleInterface(known->second);
    }
    auto* button = new HotSpotAccessible(window_, cell);
    buttons_[cell] = QAccessible::registerAccessibleInterface(button);
    return button;
  }

  FaceWindow& window_;
  mutable std::map<int, QAccessible::Id> buttons_;
};

QAccessibleInterface* FaceInterface(const QString& /*className*/, QObject* object) {
  auto* window = dynamic_cast<FaceWindow*>(object);
  return window != nullptr ? new FaceAccessible(*window) : nullptr;
}

}  // namespace

void InstallFaceAccessibility() { QAccessible::installFactory(FaceInterface); }

}  // namespace tavorin::qt_linux
