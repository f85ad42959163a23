#include "platform/linux/face_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QRect>
#include <QString>
#include <QWidget>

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

// A part of the clock window with no widget of its own, as Qt's bridge asks for it.
class FacePartAccessible : public QAccessibleInterface {
 public:
  explicit FacePartAccessible(FaceWindow& window) : window_(window) {}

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
  void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

 private:
  FaceWindow& window_;
};

// One hot spot. It lives as long as the window's interface, which deletes it.
class HotSpotAccessible final : public FacePartAccessible, public QAccessibleActionInterface {
 public:
  HotSpotAccessible(FaceWindow& window, int cell)
      : FacePartAccessible(window), window_(window), cell_(cell) {}

  [[nodiscard]] int Cell() const { return cell_; }

  [[nodiscard]] QString text(QAccessible::Text t) const override {
    const auto button = ButtonOnCell(window_, cell_);
    if (!button) {
      return {};
    }
    switch (t) {
      case QAccessible::Name:
        return Text(button->name);
      case QAccessible::Description:
        return Text(button->description);
      default:
        return {};
    }
  }

  // Logical pixels on the screen, as Qt's bridge wants them; the clock turns Qt's own
  // scaling off, so these are the X server's pixels too.
  // A hidden clock's buttons claim no place.
  [[nodiscard]] QRect rect() const override {
    if (!window_.isVisible()) {
      return {};
    }
    const auto button = ButtonOnCell(window_, cell_);
    if (!button) {
      return {};
    }
    const PixelRect& cell = button->bounds;
    return QRect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top)
        .translated(window_.mapToGlobal(QPoint(0, 0)));
  }
  // A toggle is a check box: Qt 6.4's AT-SPI bridge has no toggle-button role (a
  // checkable push button stays a push button, and screen readers say no state for it).
  [[nodiscard]] QAccessible::Role role() const override {
    const auto button = ButtonOnCell(window_, cell_);
    return button && button->toggle ? QAccessible::CheckBox : QAccessible::PushButton;
  }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    if (!window_.isVisible()) {
      state.invisible = true;
      state.offscreen = true;
      return state;
    }
    state.focusable = true;
    if (const auto button = ButtonOnCell(window_, cell_)) {
      state.focused = button->focused;
      state.checkable = button->toggle;
      state.checked = button->toggle && button->checked;
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  // A hidden clock's buttons offer no press.
  [[nodiscard]] QStringList actionNames() const override {
    const auto button = ButtonOnCell(window_, cell_);
    return window_.isVisible() && button && button->pressable ? QStringList{pressAction()}
                                                              : QStringList{};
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

// What the clock says unasked (its hide, its return): a notification whose showing a
// screen reader reads out. It lives as long as the window's interface, which deletes it.
class NewsAccessible final : public FacePartAccessible {
 public:
  explicit NewsAccessible(FaceWindow& window) : FacePartAccessible(window) {}

  void Say(const QString& text) { text_ = text; }

  [[nodiscard]] QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? text_ : QString();
  }
  [[nodiscard]] QRect rect() const override { return {}; }
  [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Notification; }
  [[nodiscard]] QAccessible::State state() const override { return {}; }

 private:
  QString text_;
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
    if (!window_.isVisible()) {
      return nullptr;
    }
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
    if (news_ != 0) {
      QAccessible::deleteAccessibleInterface(news_);
    }
  }

  // What the clock says now, made at the first news.
  NewsAccessible* News() {
    if (news_ == 0) {
      news_ = QAccessible::registerAccessibleInterface(new NewsAccessible(window_));
    }
    return static_cast<NewsAccessible*>(QAccessible::accessibleInterface(news_));
  }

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

 private:
  FaceWindow& window_;
  mutable std::map<int, QAccessible::Id> buttons_;
  QAccessible::Id news_ = 0;
};

QAccessibleInterface* FaceInterface(const QString& /*className*/, QObject* object) {
  auto* window = dynamic_cast<FaceWindow*>(object);
  return window != nullptr ? new FaceAccessible(*window) : nullptr;
}

}  // namespace

void InstallFaceAccessibility() { QAccessible::installFactory(FaceInterface); }

void TellFocus(FaceWindow& window, int cell) {
  auto* clock = dynamic_cast<FaceAccessible*>(QAccessible::queryAccessibleInterface(&window));
  if (clock == nullptr || cell < 0 || !QAccessible::isActive()) {
    return;
  }
  QAccessibleEvent focus(clock->ButtonInterface(cell), QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

void TellNews(FaceWindow& window, const AccessibleNews& news) {
  auto* clock = dynamic_cast<FaceAccessible*>(QAccessible::queryAccessibleInterface(&window));
  if (clock == nullptr || !QAccessible::isActive()) {
    return;
  }
  switch (news.kind) {
    case AccessibleNews::Kind::Toggled: {
      // A screen reader reads the focused toggle again with its new state.
      QAccessible::State changed;
      changed.checked = true;
      QAccessibleStateChangeEvent event(clock->ButtonInterface(news.cell), changed);
      QAccessible::updateAccessibility(&event);
      break;
    }
    // Through a notification: Qt 6.4 sends a name change's new name as an object, not
    // as text, and Orca then says nothing.
    case AccessibleNews::Kind::DateOrderSwapped:
    case AccessibleNews::Kind::Hidden:
    case AccessibleNews::Kind::Shown: {
      NewsAccessible* said = clock->News();
      said->Say(Text(news.text));
      QAccessibleEvent event(said, QAccessible::ObjectShow);
      QAccessible::updateAccessibility(&event);
      break;
    }
  }
}

}  // namespace tavorin::qt_linux
