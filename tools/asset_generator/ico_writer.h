// Encodes an icon file holding one picture per size, with alpha: 32-bit images (and
// their one-bit masks, for the oldest readers) up to 64 pixels, and PNG at 256, as the
// Windows shell reads them.
#pragma once

#include <vector>

#include "little_endian.h"
#include "pictures/clock_icon.h"

namespace tavorin::assets {

// One entry per picture, in the order given; every picture must be square.
Bytes EncodeIco(const std::vector<pictures::IconPicture>& pictures);

}  // namespace tavorin::assets
