// The window tests' one check of their pictures, on Linux and (as a Windows program under Wine)
// on Windows alike. The picture is Netpbm (PPM, or PAM to keep alpha), as ImageMagick writes it.
//
//   picture_check window PICTURE SCALE WALLPAPER [--size WxH] [--no-centre]
//                        [--any-radius | --half-side N]
// The whole window (WindowCheck.h) at the whole scale 1 to 4: on a compositor's output on a
// wallpaper #rrggbb, or (WALLPAPER none) a picture of the window itself. --size: the window's
// outer size when it was resized (default 700 x 559); the panel and the dots stay where they
// were. --no-centre: the window system's repaint has just wiped the centre dot, so there must be
// none. --any-radius: the red dot may lie anywhere, not only on the square of half side 70.
// --half-side: the red dot's square has that half side (a radius typed into the field). Prints
// its report; exits 0 when every check holds, 1 when one fails, 3 when the red dot is (partly)
// hidden under the panel (the picture says nothing about it: take another one), 4 when the
// picture shows no window yet.
//
//   picture_check orbit PICTURE CENTRE_X RADIUS
//   picture_check dots PICTURE FACTOR
// The client area (ClientCheck.h): at the program's own scale with the black dot on the centre's
// x and the red one on the orbit of the radius, or at device resolution at the factor (whole or
// fractional). Prints the dots it found and exits 0, or prints FAILED: and why and exits 1.
//
// A usage or file error exits 2.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ClientCheck.h"
#include "Image.h"
#include "WindowCheck.h"

namespace {

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s window PICTURE SCALE WALLPAPER [--size WxH] [--no-centre] "
               "[--any-radius | --half-side N]\n"
               "       %s orbit PICTURE CENTRE_X RADIUS\n"
               "       %s dots PICTURE FACTOR\n",
               program, program, program);
  return 2;
}

// "#rrggbb" as an opaque colour.
std::optional<picture::Colour> ColourOf(const std::string& text) {
  unsigned value = 0;
  int used = 0;
  if (text.size() != 7 || std::sscanf(text.c_str(), "#%6x%n", &value, &used) != 1 || used != 7)
    return std::nullopt;
  return 0xFF000000u | value;
}

int CheckWindow(const picture::Image& image, const std::vector<std::string>& args,
                const char* program) {
  picture::Expectation expect;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const char* value = i + 1 < args.size() ? args[i + 1].c_str() : "";
    // The options with a value take the next argument.
    const bool valued =
        (arg == "--size" && std::sscanf(value, "%dx%d", &expect.width, &expect.height) == 2) ||
        (arg == "--half-side" && std::sscanf(value, "%d", &expect.halfSide) == 1);
    if (valued)
      ++i;
    else if (arg == "--no-centre")
      expect.centre = false;
    else if (arg == "--any-radius")
      expect.anyRadius = true;
    else if (arg.starts_with("--"))
      return Usage(program);
    else
      operands.push_back(arg);
  }
  if (operands.size() != 2) return Usage(program);
  const int s = std::atoi(operands[0].c_str());
  std::optional<picture::Colour> wallpaper;
  if (operands[1] != "none") {
    wallpaper = ColourOf(operands[1]);
    if (!wallpaper) return Usage(program);
  }
  if (s < 1 || s > 4) {
    std::fprintf(stderr, "the scale is 1 to 4\n");
    return 2;
  }
  picture::WindowCheck check;
  const picture::Verdict verdict = check.Check(image, s, wallpaper, expect);
  std::fputs(check.Report().c_str(), stdout);
  return static_cast<int>(verdict);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage(argv[0]);
  const std::string mode = argv[1];
  const std::vector<std::string> args(argv + 3, argv + argc);
  if (mode != "window" && mode != "orbit" && mode != "dots") return Usage(argv[0]);
  if ((mode == "orbit" && args.size() != 2) || (mode == "dots" && args.size() != 1))
    return Usage(argv[0]);
  std::string error;
  const std::optional<picture::Image> image = picture::ReadNetpbm(argv[2], error);
  if (!image) {
    std::printf("FAILED: %s\n", error.c_str());
    return 2;
  }
  if (mode == "window") return CheckWindow(*image, args, argv[0]);
  const picture::Outcome outcome =
      mode == "orbit"
          ? picture::CheckOrbit(*image, std::atoi(args[0].c_str()), std::atoi(args[1].c_str()))
          : picture::CheckDots(*image, std::atof(args[0].c_str()));
  std::printf("%s\n", outcome.line.c_str());
  return outcome.ok ? 0 : 1;
}
