# Writes the lines of a text file into a C++ source as an array of string literals, one a line,
# so that a test carries its data inside its executable and finds it on every build, under Wine
# and under an emulator alike, with no path to look up at run time.
#   cmake -DINPUT=<text file> -DOUTPUT=<.cpp> -DNAMESPACE=<C++ namespace> -P EmbedLines.cmake
# The source defines NAMESPACE::kLines[] and NAMESPACE::kLineCount.
file(STRINGS "${INPUT}" lines)
set(body "")
foreach(line IN LISTS lines)
  if(line MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${INPUT}: a quote or backslash in the line: ${line}")
  endif()
  string(REPLACE "\t" "\\t" line "${line}")
  string(APPEND body "    \"${line}\",\n")
endforeach()
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// The lines of ${name}, written here at build time by EmbedLines.cmake.
#include <cstddef>

namespace ${NAMESPACE} {

extern const char* const kLines[];
extern const std::size_t kLineCount;

const char* const kLines[] = {
${body}};
const std::size_t kLineCount = sizeof(kLines) / sizeof(kLines[0]);

}  // namespace ${NAMESPACE}
")
