# Build helpers shared by every folder: the warnings every target is compiled with, and the
# include roots that let a target see only the headers of what it links.

# The warnings, as a target that each of the project's targets links privately, so that a project
# which adds this one with add_subdirectory() does not get them on its own code. ORBIT_WERROR
# turns them into errors (CI does).
add_library(orbit_warnings INTERFACE)
target_compile_options(orbit_warnings INTERFACE -Wall -Wextra -Wpedantic
                                                $<$<BOOL:${ORBIT_WERROR}>:-Werror>)
# GCC 12 at -O3 (the Windows build's Release) reports overlapping copies inside std::string's own
# operator+ and insert that cannot happen: a known false positive of that version's -Wrestrict.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(orbit_warnings INTERFACE -Wno-restrict)
endif()

# Headers are included by their path from the top of the source tree ("components/Form.h"). Putting the
# top of the tree on the include path would let any target include any header, a backend's from
# the animation code included; instead each target gets an include root of its own in the build
# tree, in which only its folder appears (a link to the folder in the source tree), or with
# HEADERS only the named headers of that folder. A target sees the roots of the targets it links
# (PUBLIC) and its own (PUBLIC or PRIVATE), nothing else.
#   orbit_target_headers(<target> <PUBLIC|PRIVATE> <folder> [HEADERS <file>...])
function(orbit_target_headers target scope folder)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "HEADERS")
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  if(scope STREQUAL "PRIVATE")
    string(APPEND root ".private")
  endif()
  set(source "${PROJECT_SOURCE_DIR}/${folder}")
  set(link "${root}/${folder}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  # What an earlier configure left: a link is replaced, a folder of header links is emptied.
  if(IS_SYMLINK "${link}")
    file(REMOVE "${link}")
  elseif(IS_DIRECTORY "${link}")
    file(GLOB stale LIST_DIRECTORIES false "${link}/*")
    foreach(file IN LISTS stale)
      if(IS_SYMLINK "${file}")
        file(REMOVE "${file}")
      endif()
    endforeach()
  endif()
  if(arg_HEADERS)
    file(MAKE_DIRECTORY "${link}")
    foreach(header IN LISTS arg_HEADERS)
      if(NOT EXISTS "${source}/${header}")
        message(FATAL_ERROR "${target}: no header ${folder}/${header}")
      endif()
      file(CREATE_LINK "${source}/${header}" "${link}/${header}" SYMBOLIC)
    endforeach()
  else()
    file(CREATE_LINK "${source}" "${link}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "$<BUILD_INTERFACE:${root}>")
endfunction()
