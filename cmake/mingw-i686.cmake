# Cross-builds 32-bit Windows programs with Debian's MinGW-w64 and runs them under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The POSIX thread model: GoogleTest needs std::mutex and friends, which the
# default win32 model lacks in this compiler.
set(TESSARO_MINGW i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSARO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSARO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSARO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TESSARO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# i686 does its float arithmetic on the x87 unit by default, whose 80-bit
# registers round differently from every 64-bit build; SSE2 makes the deal's
# arithmetic the same everywhere.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# The compiler's own runtime (libgcc, libstdc++, winpthread) goes into each
# program, so it starts without any of MinGW's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests, and the listing of the tests in each program, run under Wine in a
# prefix of the build tree's own.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/winerun;${CMAKE_BINARY_DIR}/wineprefix")
