// A picture in memory shared with the compositor (wl_shm): a premultiplied ARGB image
// the compositor reads, which may be drawn again once the compositor has let it go.
#pragma once

#include <QImage>

#include <cstddef>
#include <memory>

#include "platform/wayland/wayland_protocols.h"

namespace tavorin::wayland {

class ShmPicture {
 public:
  // Nothing when the system gives no shared memory for it.
  static std::unique_ptr<ShmPicture> Make(wl_shm* shm, int width, int height);
  ~ShmPicture();
  ShmPicture(const ShmPicture&) = delete;
  ShmPicture& operator=(const ShmPicture&) = delete;

  // The pixels to draw into, while not Busy().
  [[nodiscard]] QImage& Image() { return image_; }
  [[nodiscard]] wl_buffer* Buffer() const { return buffer_; }
  // The compositor reads it: attached and not yet released.
  [[nodiscard]] bool Busy() const { return busy_; }
  // Attached to a surface: busy until the compositor releases it.
  void MarkAttached() { busy_ = true; }

 private:
  ShmPicture() = default;
  static void Released(void* data, wl_buffer* buffer);

  void* memory_ = nullptr;
  std::size_t size_ = 0;
  wl_buffer* buffer_ = nullptr;
  QImage image_;
  bool busy_ = false;
};

// Pictures of one size taken in turn: one the compositor still reads is not drawn over.
class ShmPictures {
 public:
  ShmPictures(wl_shm* shm, int width, int height) : shm_(shm), width_(width), height_(height) {}
  // A picture free to draw into; nothing when no memory is left for one.
  ShmPicture* Free();

 private:
  wl_shm* shm_;
  int width_;
  int height_;
  std::unique_ptr<ShmPicture> pictures_[3];
};

}  // namespace tavorin::wayland
