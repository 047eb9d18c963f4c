# GoogleTest for the tests: the system's for a Linux target (natively, or the arm64 build's
# libgtest-dev:arm64); on the Windows build built with the project from the sources of Debian's
# googletest package, since no GoogleTest for Windows is installed.
if(WIN32)
  set(ORBIT_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
      "GoogleTest's sources, built with the project when cross-building")
  if(NOT EXISTS ${ORBIT_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR
            "GoogleTest's sources are not in ${ORBIT_GOOGLETEST_SOURCE}: install Debian's "
            "googletest package (bash scripts/setup.sh does), set ORBIT_GOOGLETEST_SOURCE to "
            "another copy, or configure with -DORBIT_TESTS=OFF")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${ORBIT_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
                   SYSTEM)
  foreach(library gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
