# The Windows half of the suite: this same tree cross-built with MinGW-w64 into
# build/windows, as a step of the native build, so that one build and one ctest cover the
# Win32, end-to-end, soak and release layers. Sets TAVORIN_WINDOWS_DIR, TAVORIN_EXE and
# TAVORIN_RUN_UNDER_WINE for them. The Windows program alone: the windows preset.
# The top level looked for both tools already (TAVORIN_MINGW_CXX, TAVORIN_WINE).
if(NOT TAVORIN_MINGW_CXX)
  message(FATAL_ERROR "TAVORIN_WINDOWS is on, but x86_64-w64-mingw32-g++-posix is missing: "
                      "install g++-mingw-w64-x86-64 (bash scripts/setup.sh test does), "
                      "or configure with -DTAVORIN_WINDOWS=OFF")
endif()
if(NOT TAVORIN_WINE)
  message(FATAL_ERROR "TAVORIN_WINDOWS is on, but wine is missing: install wine and wine64 "
                      "(bash scripts/setup.sh test does), or configure with -DTAVORIN_WINDOWS=OFF")
endif()

include(ExternalProject)
set(TAVORIN_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
# The Win32 tests build GoogleTest from Debian's sources (package googletest), offline.
set(TAVORIN_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
    "GoogleTest sources for the Windows build; empty: download them")
# The cross build builds what it is asked to every time; its own Ninja decides what is out of
# date, so a build with nothing changed compiles nothing there either.
ExternalProject_Add(tavorin_windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${TAVORIN_WINDOWS_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    -DFETCHCONTENT_SOURCE_DIR_GOOGLETEST=${TAVORIN_GOOGLETEST_SOURCES}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
set(TAVORIN_EXE ${TAVORIN_WINDOWS_DIR}/platform/win32/tavorin.exe)
set(TAVORIN_RUN_UNDER_WINE ${PROJECT_SOURCE_DIR}/tests/run_under_wine.sh)
