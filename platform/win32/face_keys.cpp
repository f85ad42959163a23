/*
 * Turns a virtual key code into the FaceKey the core takes; the shift state matters for Tab alone,
 * so Shift+Left gives the same Left as the plain arrow.
 */
#include "platform/win32/face_keys.h"

namespace tavorin::win32 {

std::optional<FaceKey> FaceKeyOf(WPARAM virtualKey, bool shift) {
  switch (virtualKey) {
    case VK_TAB:
      return shift ? FaceKey::ShiftTab : FaceKey::Tab;
    case VK_LEFT:
      return FaceKey::Left;
    case VK_RIGHT:
      return FaceKey::Right;
    case VK_UP:
      return FaceKey::Up;
    case VK_DOWN:
      return FaceKey::Down;
    case VK_HOME:
      return FaceKey::Home;
    case VK_END:
      return FaceKey::End;
    case VK_SPACE:
      return FaceKey::Space;
    case VK_RETURN:
      return FaceKey::Enter;
    case VK_ESCAPE:
      return FaceKey::Escape;
    default:
      // FaceWindow then passes the key to DefWindowProcW.
      return std::nullopt;
  }
}

}  // namespace tavorin::win32
