// A screenshot of a whole compositor output, checked by OutputScreenshot.h; and whether Qt has
// a platform plugin, for the tests that need one.
//
//   output_screenshot_check <picture.png> <scale> <wallpaper #rrggbb>
//   output_screenshot_check --has-platform-plugin <name>
//
// Exit code 0 when every check holds, 1 when one fails, 2 on a usage or file error, 3 when the red
// dot is (partly) hidden under the panel (the picture says nothing about it: take another one), 4
// when the picture shows no window yet. The second form exits 0 when Qt has a platform plugin of
// that name on its plugin path, 1 when it has none.
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "OutputScreenshot.h"

namespace {

bool HasPlatformPlugin(const QString& name) {
  for (const QString& path : QCoreApplication::libraryPaths()) {
    const QDir dir(path + QStringLiteral("/platforms"));
    const QStringList found =
        dir.entryList({QStringLiteral("libq") + name + QStringLiteral("*.so")}, QDir::Files);
    if (!found.isEmpty()) {
      std::printf("platform plugin %s\n", qPrintable(dir.filePath(found.front())));
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--has-platform-plugin")
    return HasPlatformPlugin(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: %s <picture.png> <scale> <wallpaper #rrggbb>\n"
                 "       %s --has-platform-plugin <name>\n",
                 argv[0], argv[0]);
    return 2;
  }
  const int s = std::atoi(argv[2]);
  const QColor wallpaperColour(QString::fromLatin1(argv[3]));
  if (s < 1 || s > 4 || !wallpaperColour.isValid()) {
    std::fprintf(stderr, "the scale is 1 to 4, the wallpaper a colour #rrggbb\n");
    return 2;
  }
  const QRgb wallpaper = wallpaperColour.rgba();
  QImage image;
  if (!image.load(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  outputshot::OutputScreenshot check;
  const outputshot::Verdict verdict = check.Check(image, s, wallpaper);
  std::fputs(check.Report().c_str(), stdout);
  return static_cast<int>(verdict);
}
