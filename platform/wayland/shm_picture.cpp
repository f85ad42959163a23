/*
 * Makes images in memory shared with the compositor and hands out one that may be drawn into. The
 * same mapping serves as a Wayland buffer and as a Qt image, so pixels reach the compositor
 * without a copy. An attached picture stays busy until the release event, after which Free may
 * return it again.
 */
#include "platform/wayland/shm_picture.h"

#include <sys/mman.h>
#include <unistd.h>

#include "platform/posix/unique_fd.h"

namespace tavorin::wayland {

std::unique_ptr<ShmPicture> ShmPicture::Make(wl_shm* shm, int width, int height) {
  // Four bytes a pixel without padding: 220 by 52 gives a stride of 880 and 45,760 bytes.
  const int stride = width * 4;
  const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  const posix::UniqueFd memory(::memfd_create("tavorin-face", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (memory.Get() < 0 || ::ftruncate(memory.Get(), static_cast<off_t>(size)) != 0) {
    return nullptr;
  }
  void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, memory.Get(), 0);
  if (mapped == MAP_FAILED) {
    return nullptr;
  }
  std::unique_ptr<ShmPicture> picture(new ShmPicture());
  picture->memory_ = mapped;
  picture->size_ = size;
  wl_shm_pool* pool = wl_shm_create_pool(shm, memory.Get(), static_cast<std::int32_t>(size));
  picture->buffer_ =
      wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  static constexpr wl_buffer_listener kListener{Released};
  // The listener keeps the picture's raw address, so the object must not move while its buffer
  // lives.
  wl_buffer_add_listener(picture->buffer_, &kListener, picture.get());
  // Qt's premultiplied ARGB32 is the compositor's ARGB8888 on a little-endian machine.
  picture->image_ = QImage(static_cast<uchar*>(mapped), width, height, stride,
                           QImage::Format_ARGB32_Premultiplied);
  return picture;
}

ShmPicture::~ShmPicture() {
  if (buffer_ != nullptr) {
    wl_buffer_destroy(buffer_);
  }
  if (memory_ != nullptr) {
    ::munmap(memory_, size_);
  }
}

void ShmPicture::Released(void* data, wl_buffer* /*buffer*/) {
  static_cast<ShmPicture*>(data)->busy_ = false;
}

// Slots are filled only as needed: a second picture is made when the first is busy or could not be
// made. With all three busy the result is null, and a slot whose making failed is tried again on
// the next call.
ShmPicture* ShmPictures::Free() {
  for (auto& picture : pictures_) {
    if (!picture) {
      picture = ShmPicture::Make(shm_, width_, height_);
    }
    if (picture && !picture->Busy()) {
      return picture.get();
    }
  }
  return nullptr;
}

}  // namespace tavorin::wayland
