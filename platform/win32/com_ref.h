// An owner for COM: one reference to an interface.
#pragma once

#include <utility>

#include "platform/win32/windows_headers.h"

// Needs windows.h first.
#include <objbase.h>

namespace tavorin::win32 {

// Holds one reference to a COM object and releases it once.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  // Takes over a reference the caller already holds.
  explicit ComRef(T* owned) : object_(owned) {}
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      Reset(std::exchange(other.object_, nullptr));
    }
    return *this;
  }
  ~ComRef() { Reset(); }

  void Reset(T* owned = nullptr) {
    if (object_ != nullptr) {
      object_->Release();
    }
    object_ = owned;
  }
  // For a function that hands out a new reference: empties this one first.
  [[nodiscard]] T** Put() {
    Reset();
    return &object_;
  }
  [[nodiscard]] T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace tavorin::win32
