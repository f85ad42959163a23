// A kernel handle closed at the end of its scope.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace probe {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

}  // namespace probe
