# The Windows build on Debian: the programs it makes run under Wine, through a wrapper that keeps
# one Wine prefix inside the build folder (tests/support/wine_run.sh).
if(NOT WIN32)
  return()
endif()

set(ORBIT_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
set(ORBIT_WINE_RUN ${PROJECT_SOURCE_DIR}/tests/support/wine_run.sh)
find_program(ORBIT_WINESERVER wineserver)
if(NOT ORBIT_WINESERVER)
  message(WARNING "Wine is missing: the Windows build cannot run its tests (bash scripts/setup.sh "
                  "installs it)")
endif()
# The emulator is one program, the build's own launcher with its prefix, so that a test script
# can be handed it as one word.
set(ORBIT_WINE_LAUNCHER ${PROJECT_BINARY_DIR}/wine-run)
file(CONFIGURE OUTPUT ${ORBIT_WINE_LAUNCHER} @ONLY CONTENT [=[#!/usr/bin/env bash
# Runs a Windows program of this build under Wine (tests/support/wine_run.sh, this build's prefix).
exec "@ORBIT_WINE_RUN@" "@ORBIT_WINE_PREFIX@" "$@"
]=])
file(CHMOD ${ORBIT_WINE_LAUNCHER} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORBIT_WINE_LAUNCHER})
