#include "Image.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

namespace picture {

void Rect::Add(int x, int y) {
  if (Empty()) {
    *this = {x, y, x, y};
    return;
  }
  left = std::min(left, x), top = std::min(top, y);
  right = std::max(right, x), bottom = std::max(bottom, y);
}

std::string Rect::Text() const {
  if (Empty()) return "(none)";
  return "(" + std::to_string(left) + "," + std::to_string(top) + ")-(" + std::to_string(right) +
         "," + std::to_string(bottom) + ")";
}

void Image::Fill(const Rect& r, Colour c) {
  for (int y = std::max(0, r.top); y <= std::min(height - 1, r.bottom); ++y)
    for (int x = std::max(0, r.left); x <= std::min(width - 1, r.right); ++x) Set(x, y, c);
}

std::string Hex(Colour c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%08x", c);
  return text;
}

namespace {

// The header of a PAM picture, after its magic: WIDTH, HEIGHT, DEPTH, MAXVAL and TUPLTYPE lines
// up to ENDHDR. Sets the channels (3 or 4 for RGB with or without alpha, 1 or 2 for grey).
bool ReadPamHeader(std::istream& in, int& width, int& height, int& maximum, int& channels) {
  std::string key, type;
  int depth = 0;
  while (in >> key && key != "ENDHDR") {
    if (key == "WIDTH")
      in >> width;
    else if (key == "HEIGHT")
      in >> height;
    else if (key == "DEPTH")
      in >> depth;
    else if (key == "MAXVAL")
      in >> maximum;
    else if (key == "TUPLTYPE")
      in >> type;
    else if (!key.starts_with("#"))
      return false;
    if (key.starts_with("#")) std::getline(in, key);
  }
  const bool known = (type == "RGB" && depth == 3) || (type == "RGB_ALPHA" && depth == 4) ||
                     (type == "GRAYSCALE" && depth == 1) ||
                     (type == "GRAYSCALE_ALPHA" && depth == 2);
  channels = depth;
  return key == "ENDHDR" && known;
}

}  // namespace

std::optional<Image> ReadNetpbm(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::string magic;
  int width = 0, height = 0, maximum = 0, channels = 3;
  in >> magic;
  bool header = false;
  if (magic == "P6")
    header = static_cast<bool>(in >> width >> height >> maximum);
  else if (magic == "P7")
    header = ReadPamHeader(in, width, height, maximum, channels);
  in.get();  // the one white-space character before the pixels
  if (!header || maximum != 255 || width <= 0 || height <= 0) {
    error = path + " is not a PPM or PAM picture of 8 bits a channel";
    return std::nullopt;
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * channels);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) {
    error = path + " is cut short";
    return std::nullopt;
  }
  Image image(width, height, 0);
  const bool grey = channels < 3, alpha = channels % 2 == 0;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const unsigned char* p = &bytes[i * channels];
    const Colour r = p[0], g = grey ? p[0] : p[1], b = grey ? p[0] : p[2];
    const Colour a = alpha ? p[channels - 1] : 255;
    image.pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  return image;
}

Colour MostFrequent(const Image& image, const Rect& within) {
  std::map<Colour, int> counts;
  for (int y = within.top; y <= within.bottom; ++y)
    for (int x = within.left; x <= within.right; ++x) ++counts[image.At(x, y)];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

}  // namespace picture
