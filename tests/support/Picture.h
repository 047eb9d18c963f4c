// A picture of the client area as ImageMagick writes it for the window tests' checks: binary
// PPM (P6, 8 bits a channel), its background, where the panel begins and the dots' pixels above
// it. A check that cannot read it, or finds a pixel of another colour above the panel, says why
// on standard output and exits 1.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace picturecheck {

[[noreturn]] inline void Fail(const std::string& why) {
  std::printf("FAILED: %s\n", why.c_str());
  std::exit(1);
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  // The pixel at x, y as 0xRRGGBB.
  std::uint32_t At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
};

inline Picture ReadPpm(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  Picture p;
  in >> magic >> p.width >> p.height >> maximum;
  in.get();
  if (magic != "P6" || maximum != 255 || p.width <= 0 || p.height <= 0) Fail("not a PPM picture");
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
  in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
  if (!in) Fail("the picture is cut short");
  return p;
}

// The client area's background: its most frequent colour.
inline std::uint32_t Background(const Picture& p) {
  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) ++counts[p.At(x, y)];
  }
  std::uint32_t background = 0;
  for (auto [colour, n] : counts) {
    if (n > counts[background]) background = colour;
  }
  return background;
}

// Where the panel begins: the first row that is mostly something else than the background (the
// picture's height when there is none).
inline int PanelTop(const Picture& p, std::uint32_t background) {
  for (int y = 0; y < p.height; ++y) {
    int other = 0;
    for (int x = 0; x < p.width; ++x) other += p.At(x, y) != background ? 1 : 0;
    if (other > p.width / 3) return y;
  }
  return p.height;
}

// The pixels of the red and the black dot above the panel; any other colour there but the
// background fails the check.
struct DotPixels {
  std::vector<std::pair<int, int>> red, black;
};
inline DotPixels DotsAbove(const Picture& p, int panelTop, std::uint32_t background) {
  DotPixels dots;
  for (int y = 0; y < panelTop; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t c = p.At(x, y);
      if (c == background) continue;
      if (c == 0xFF0000) {
        dots.red.emplace_back(x, y);
      } else if (c == 0x000000) {
        dots.black.emplace_back(x, y);
      } else {
        char where[96];
        std::snprintf(where, sizeof where, "a pixel of colour %06X at %d,%d above the panel", c, x,
                      y);
        Fail(where);
      }
    }
  }
  return dots;
}

}  // namespace picturecheck
