// The application's title, the name the program goes by (the layer's TApplication::Title, the
// task-bar button a backend makes before the first form): it is the executable's name.
#pragma once

#include <string>

namespace components {

// The title for an executable: its file name without folder and from the first period on, every
// character after the first in lower case (the ASCII letters; UTF-8 otherwise as it is).
std::string TitleFromExecutable(const std::string& path);

}  // namespace components
