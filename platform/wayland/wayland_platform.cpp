/*
 * Turns the core's cell descriptions into one face image for the LayerClock, and passes the
 * LayerClock's pointer and output events back to the core. UpdateFaceCells only stores cells and
 * sets flags; PaintChangedCells draws later, when the Qt event loop is about to block, so several
 * updates end in one frame. Run creates face_ and clock_ before it lets the core load, and the
 * window methods rely on that order.
 */
#include "platform/wayland/wayland_platform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "pictures/scaled_face.h"
#include "platform/posix/only_clock.h"

namespace tavorin::wayland {

namespace {

// Opaque white marks the gaps between pictures; it stays as a white ground while see-through is
// off.
constexpr QRgb kSeeThrough = qRgb(255, 255, 255);

// The compositor's display names the session; a clock per user and compositor.
std::string SessionName() {
  return "wayland:" + qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
}

// Where the face pixel is not pure white, in rows of runs.
QRegion OutlineOf(const QImage& face) {
  // The test is on alpha, so PaintChangedCells must have zeroed the white first; before that the
  // whole face is opaque. Alphas 0, 0, 255, 255, 0 give start 2, x 4 and the run QRect(2, y, 2,
  // 1).
  QRegion outline;
  for (int y = 0; y < face.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(face.constScanLine(y));
    for (int x = 0; x < face.width();) {
      if (qAlpha(line[x]) == 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < face.width() && qAlpha(line[x]) != 0) {
        ++x;
      }
      outline += QRect(start, y, x - start, 1);
    }
  }
  return outline;
}

// The right and bottom of a PixelRect lie one past the last pixel, while QRect::right() is the
// last pixel itself: left 10 and width 5 give 15 here, not 14.
PixelRect ToPixelRect(const QRect& rect) {
  return PixelRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect ToQRect(const PixelRect& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

WaylandPlatform::WaylandPlatform(std::unique_ptr<Connection> connection)
    : SessionPlatform(SessionName(), pictures::kDesignScale), connection_(std::move(connection)) {
  // Asks connection_, since the parameter has been moved from by now.
  if (const int percent = connection_->FaceScalePercent(); percent != 100) {
    scaledFace_.emplace(pictures::Scale(percent));
  }
}

WaylandPlatform::~WaylandPlatform() = default;

int WaylandPlatform::Run(PlatformEvents& events) {
  StartServices(events);
  const pictures::Scale scale = Face().Scale();
  const QSize size(pictures::ScaledFaceWidth(scale), pictures::ScaledFaceHeight(scale));
  face_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  face_.fill(kSeeThrough);
  clock_ = std::make_unique<LayerClock>(*connection_, scale.percent(), size, *this);
  // The face is drawn before the connection sends what was asked.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &Context(), [this] { PaintChangedCells(); });
  // Comes after the connect above because Qt calls a signal's slots in connection order: the paint
  // has to run before the flush of the same idle moment.
  connection_->RunFromEventLoop();
  events.OnClockLoad();
  return QApplication::exec();
}

void WaylandPlatform::MakeSeeThrough() {
  seeThrough_ = true;
  changed_ = true;
  outlineChanged_ = true;
}

void WaylandPlatform::UpdateFaceCells(const std::vector<FaceCellView>& changed) {
  for (const FaceCellView& view : changed) {
    const QImage& picture = Face().Of(view);
    FaceCellView& known = cells_.at(view.cell);
    if (pictures_.at(view.cell).isNull() != picture.isNull() ||
        known.bounds.left != view.bounds.left || known.bounds.right != view.bounds.right) {
      outlineChanged_ = true;  // the cell's white gap becomes face, or the other way
    }
    if (known.tooltip != view.tooltip || known.bounds.left != view.bounds.left ||
        known.bounds.right != view.bounds.right) {
      tipsChanged_ = true;
    }
    // Stored only after the comparisons above, which need the cell's previous state.
    known = view;
    pictures_.at(view.cell) = picture;
  }
  changed_ = changed_ || !changed.empty();
}

void WaylandPlatform::PaintChangedCells() {
  if (tipsChanged_ && clock_) {
    tipsChanged_ = false;
    UpdateTips();
  }
  if (!changed_ || !clock_) {
    return;
  }
  changed_ = false;
  // All cells are redrawn, not just the changed ones, so a cell that moved or lost its picture
  // leaves no old pixels behind.
  face_.fill(kSeeThrough);
  {
    QPainter painter(&face_);
    for (int cell = 0; cell < kCellCount; ++cell) {
      const FaceCellView& view = cells_.at(cell);
      const QImage& picture = pictures_.at(cell);
      if (!picture.isNull()) {
        // The part of its picture the core chose, clipped to what the picture holds.
        const QRect area = ToQRect(view.pictureArea).intersected(picture.rect());
        painter.drawImage(QPoint(view.bounds.left, view.bounds.top), picture, area);
      }
    }
  }
  if (seeThrough_) {
    for (int y = 0; y < face_.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(face_.scanLine(y));
      for (int x = 0; x < face_.width(); ++x) {
        // Compares colour without alpha and needs an exact match, so pure white inside a picture
        // becomes transparent too, while 0xFFFFFE stays.
        if ((line[x] & RGB_MASK) == (kSeeThrough & RGB_MASK)) {
          line[x] = 0;
        }
      }
    }
  }
  std::optional<QRegion> outline;
  // The && leaves outlineChanged_ set while see-through is off. Without a change SetFace gets
  // nullopt, which is not the same as an empty region.
  if (seeThrough_ && std::exchange(outlineChanged_, false)) {
    outline = OutlineOf(face_);
  }
  clock_->SetFace(face_, outline);
}

void WaylandPlatform::UpdateTips() {
  std::vector<FaceTip> tips;
  tips.reserve(kCellCount);
  for (const FaceCellView& view : cells_) {
    tips.push_back(FaceTip{ToQRect(view.bounds), QString::fromStdString(view.tooltip)});
  }
  clock_->SetTips(std::move(tips));
}

int WaylandPlatform::CellAt(QPoint inFace) const {
  return Events().FaceCellAt(PixelPoint{inFace.x(), inFace.y()});
}

PixelPoint WaylandPlatform::WindowPosition() const {
  const QPoint place = clock_->Place();
  return PixelPoint{place.x(), place.y()};
}

void WaylandPlatform::MoveWindowTo(PixelPoint topLeft) {
  clock_->MoveTo(QPoint(topLeft.x, topLeft.y));
}

void WaylandPlatform::ShowClockWindow() { clock_->Show(); }

void WaylandPlatform::HideClockWindow() { clock_->Hide(); }

void WaylandPlatform::SetTopMostBand(bool topMost) {
  clock_->SetTop(topMost);
  clock_->Show();
}

std::vector<Monitor> WaylandPlatform::Monitors() const {
  // Layer surfaces with no zone of their own reach every edge: an output's work area is
  // all of it.
  std::vector<Monitor> monitors;
  for (const QRect& rect : clock_->OutputRects()) {
    monitors.push_back(Monitor{ToPixelRect(rect), ToPixelRect(rect)});
  }
  return monitors;
}

// The core gets OnKeyboardFocusLost before its own call to this method has returned.
void WaylandPlatform::TakeKeyboardFocus() { Events().OnKeyboardFocusLost(); }

void WaylandPlatform::ShowProblem(std::string_view message, ProblemNotePlace place) {
  // A string_view need not end in a zero byte, so its length is passed along.
  clock_->AddNote(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
                  QPoint(place.below.x, place.below.y), QPoint(place.above.x, place.above.y));
}

void WaylandPlatform::OnPress(PointerButton button, PointerPlace at) {
  Events().OnPointerPress(button, at);
}

void WaylandPlatform::OnMove(PointerButtons held, PointerPlace at) {
  Events().OnPointerMove(held, at);
}

void WaylandPlatform::OnRelease(PointerButton button, PointerPlace at) {
  Events().OnPointerRelease(button, at);
}

void WaylandPlatform::OnPointerLost() { Events().OnPointerLost(); }

// Only the core is told; face_ keeps the size it was given in Run.
void WaylandPlatform::OnOutputsChanged() { Events().OnDisplayChanged(); }

}  // namespace tavorin::wayland
