// A picture as ImageMagick writes it for the window tests' checks: binary PPM (P6, 8 bits a
// channel). A check that cannot read it says why on standard output and exits 1.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace wintest {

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

}  // namespace wintest
