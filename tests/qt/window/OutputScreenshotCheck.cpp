// A picture of the program's window, checked by OutputScreenshot.h: of a whole compositor output
// on a wallpaper of one colour, or (wallpaper "none") of the window itself; and whether Qt has a
// platform plugin, for the tests that need one.
//
//   output_screenshot_check [--size WxH] [--no-centre] [--any-radius | --half-side N]
//                           <picture.png> <scale> <wallpaper #rrggbb | none>
//   output_screenshot_check --has-platform-plugin <name>
//
// --size: the window's outer size when it was resized (default 700 x 559); the panel and the dots
// stay where they were. --no-centre: the window system's repaint has just wiped the centre dot, so
// there must be none. --any-radius: the red dot may lie anywhere, not only on the square of half
// side 70. --half-side: the red dot's square has that half side (a radius typed into the field).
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
#include <optional>
#include <string>
#include <vector>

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
  outputshot::Expectation expect;
  std::vector<const char*> operands;
  bool usage = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    int width = 0, height = 0;
    if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
      expect.window = QSize(width, height), ++i;
    else if (arg == "--no-centre")
      expect.centre = false;
    else if (arg == "--any-radius")
      expect.anyRadius = true;
    else if (arg == "--half-side" && i + 1 < argc &&
             std::sscanf(argv[i + 1], "%d", &expect.halfSide) == 1)
      ++i;
    else if (arg.starts_with("--"))
      usage = true;
    else
      operands.push_back(argv[i]);
  }
  if (usage || operands.size() != 3) {
    std::fprintf(stderr,
                 "usage: %s [--size WxH] [--no-centre] [--any-radius | --half-side N] "
                 "<picture.png> <scale> <wallpaper #rrggbb | none>\n"
                 "       %s --has-platform-plugin <name>\n",
                 argv[0], argv[0]);
    return 2;
  }
  int s = std::atoi(operands[1]);
  std::optional<QRgb> wallpaper;
  if (std::string(operands[2]) != "none") {
    const QColor colour(QString::fromLatin1(operands[2]));
    if (colour.isValid())
      wallpaper = colour.rgba();
    else
      s = 0;
  }
  if (s < 1 || s > 4) {
    std::fprintf(stderr, "the scale is 1 to 4, the wallpaper a colour #rrggbb or none\n");
    return 2;
  }
  QImage image;
  if (!image.load(QString::fromLocal8Bit(operands[0]))) {
    std::fprintf(stderr, "cannot read %s\n", operands[0]);
    return 2;
  }
  outputshot::OutputScreenshot check;
  const outputshot::Verdict verdict = check.Check(image, s, wallpaper, expect);
  std::fputs(check.Report().c_str(), stdout);
  return static_cast<int>(verdict);
}
