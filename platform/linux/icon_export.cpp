// Build tool: writes the clock icon as PNG files for the hicolor icon theme,
// <folder>/<N>x<N>/apps/tavorin.png, drawn natively at each size.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "pictures/clock_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (const int size : tavorin::pictures::kThemeIconSizes) {
    const tavorin::pictures::IconPicture icon = tavorin::pictures::MakeClockIconOfSize(size);
    QImage image(icon.colour.width(), icon.colour.height(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const tavorin::pictures::Rgb pixel = icon.colour.At(x, y);
        // The icon carries its transparency as a separate mask: a masked pixel becomes alpha 0
        // whatever its colour, and qRgb gives the others alpha 255.
        image.setPixel(
            x, y, icon.transparent.At(x, y) ? qRgba(0, 0, 0, 0) : qRgb(pixel.r, pixel.g, pixel.b));
      }
    }
    // The second arg fills both places marked %2, so a size of 48 gives <folder>/48x48/apps.
    const QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    // A picture of another width would be filed under the wrong size, so it counts as a failure.
    // mkpath also succeeds where the folder already exists.
    if (image.width() != size || !QDir().mkpath(sizeFolder) ||
        !image.save(sizeFolder + QStringLiteral("/tavorin.png"), "PNG")) {
      std::fprintf(stderr, "icon_export: the %dx%d icon could not be written\n", size, size);
      return 1;
    }
  }
  return 0;
}
