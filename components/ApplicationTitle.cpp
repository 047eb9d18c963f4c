#include "components/ApplicationTitle.h"

#include <cctype>

#include "runtime/Strings.h"

namespace components {

std::string TitleFromExecutable(const std::string& path) {
  std::string name = runtime::ExtractFileName(path);
  name = name.substr(0, name.find('.'));
  for (std::size_t i = 1; i < name.size(); ++i)
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return name;
}

}  // namespace components
