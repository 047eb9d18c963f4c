# The Windows build on Debian: the programs it makes run under Wine, through a wrapper that keeps
# one Wine prefix inside the build folder (tests/windows/wine_run.sh).
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()

set(ORBIT_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
set(ORBIT_WINE_RUN ${PROJECT_SOURCE_DIR}/tests/windows/wine_run.sh)
find_program(ORBIT_WINESERVER wineserver)
if(NOT ORBIT_WINESERVER)
  message(WARNING "Wine is missing: the Windows build cannot run its tests (bash scripts/setup.sh "
                  "installs it)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORBIT_WINE_RUN} ${ORBIT_WINE_PREFIX})
