# Cross-builds the game as 32-bit Windows programs with Debian's MinGW-w64 and runs them under Wine.

include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686-compilers.cmake)

# The compiler's own runtime (libgcc, libstdc++, winpthread) goes into each
# program, so it starts without any of MinGW's DLLs beside it. Each function
# and datum gets a section of its own, and the linker leaves out those that
# nothing uses.
string(APPEND CMAKE_C_FLAGS_INIT " -ffunction-sections -fdata-sections")
string(APPEND CMAKE_CXX_FLAGS_INIT " -ffunction-sections -fdata-sections")
# The same source gives the same program wherever it is built: file names
# in the code (a header's assertion, say) are relative to the source, the
# build and Qt's folder, never this machine's, and the link writes no time.
foreach(lang C CXX)
  string(APPEND CMAKE_${lang}_FLAGS_INIT " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=tessaro"
         " -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
  if(TESSARO_QT_PREFIX)
    string(APPEND CMAKE_${lang}_FLAGS_INIT " -ffile-prefix-map=${TESSARO_QT_PREFIX}=qt")
  endif()
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections -Wl,--no-insert-timestamp")

# Qt for Windows, built by tools/winqt outside the clone; its build tools
# (moc, rcc, uic) are the host's own Qt of the same version.
if(TESSARO_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TESSARO_QT_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${TESSARO_QT_PREFIX})
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
# try_compile projects read this file again and need the same Qt.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSARO_QT_PREFIX)

# Tests, and the listing of the tests in each program, run under Wine in a
# prefix of the build tree's own.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/winerun;${CMAKE_BINARY_DIR}/wineprefix")
