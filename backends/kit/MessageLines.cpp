#include "backends/kit/MessageLines.h"

namespace kit {

std::string LeftOutLine(std::size_t leftOut, std::string_view offer) {
  std::string line = "(" + std::to_string(leftOut) + " characters left out here";
  if (!offer.empty()) line.append("; ").append(offer);
  return line + ".)";
}

}  // namespace kit
