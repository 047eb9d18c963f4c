// The words a message box adds to a message the layer shortened (MessageBoxRequest: shown, and
// how many characters it leaves out), the same on every backend.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// The line under a shortened message: "(N characters left out here.)", or with what the box
// itself offers for the rest, "(N characters left out here; <offer>.)".
std::string LeftOutLine(std::size_t leftOut, std::string_view offer = {});

// The offer of a box whose Ctrl+C copies the whole message, not only what it shows.
inline constexpr std::string_view kCopiesWholeMessage = "Ctrl+C copies the whole message";

}  // namespace kit
