// Owners for every Windows handle and GDI object the program holds.
#pragma once

#include <utility>

#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

// Owns one handle of type H and releases it with Close, once.
template <typename H, auto Close, H Empty = H{}>
class Owned {
 public:
  Owned() = default;
  explicit Owned(H handle) : handle_(handle) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Empty)) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      Reset(std::exchange(other.handle_, Empty));
    }
    return *this;
  }
  ~Owned() { Reset(); }

  void Reset(H handle = Empty) {
    if (handle_ != Empty) {
      Close(handle_);
    }
    handle_ = handle;
  }
  [[nodiscard]] H Get() const { return handle_; }
  [[nodiscard]] H Release() { return std::exchange(handle_, Empty); }
  explicit operator bool() const { return handle_ != Empty; }

 private:
  H handle_ = Empty;
};

// Not "CloseWindow": that name is user32's, and it minimises a window.
inline void DestroyOwnedWindow(HWND window) { DestroyWindow(window); }
inline void CloseGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void CloseDc(HDC dc) { DeleteDC(dc); }
inline void CloseIcon(HICON icon) { DestroyIcon(icon); }
inline void CloseKey(HKEY key) { RegCloseKey(key); }
inline void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }

using WindowHandle = Owned<HWND, DestroyOwnedWindow>;
using BitmapHandle = Owned<HBITMAP, CloseGdiObject>;
using FontHandle = Owned<HFONT, CloseGdiObject>;
using BrushHandle = Owned<HBRUSH, CloseGdiObject>;
using MemoryDc = Owned<HDC, CloseDc>;
using IconHandle = Owned<HICON, CloseIcon>;
using RegistryKey = Owned<HKEY, CloseKey>;

// Selects a GDI object into a DC for one scope and puts the old one back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() { SelectObject(dc_, old_); }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// BeginPaint/EndPaint for one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { EndPaint(window_, &paint_); }
  [[nodiscard]] HDC Dc() const { return dc_; }
  [[nodiscard]] const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace tavorin::win32
