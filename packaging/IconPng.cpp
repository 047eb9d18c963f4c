// Draws the program's icon for the desktop's icon theme: the picture the window shows as its icon
// (orbit.xpm, compiled in here as in the Qt backend), enlarged by the largest whole factor that
// fits the size asked for, each of its pixels a square of pixels, centred on a transparent ground.
//
//   orbit-icon-png <size> <out.png>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
#include "packaging/orbit.xpm"
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: orbit-icon-png <size> <out.png>\n", stderr);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  const QImage picture = QImage(orbit_xpm).convertToFormat(QImage::Format_ARGB32);
  if (picture.isNull()) {
    std::fputs("orbit-icon-png: the icon's picture does not load\n", stderr);
    return 1;
  }
  const int factor = size / std::max(picture.width(), picture.height());
  if (factor < 1) {
    std::fprintf(stderr, "orbit-icon-png: %d pixels is smaller than the picture\n", size);
    return 1;
  }
  QImage icon(size, size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  const int left = (size - picture.width() * factor) / 2;
  const int top = (size - picture.height() * factor) / 2;
  for (int y = 0; y < picture.height() * factor; ++y)
    for (int x = 0; x < picture.width() * factor; ++x)
      icon.setPixel(left + x, top + y, picture.pixel(x / factor, y / factor));
  if (!icon.save(argv[2], "PNG")) {
    std::fprintf(stderr, "orbit-icon-png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
