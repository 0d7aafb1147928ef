# The 32-bit MinGW-w64 compilers with POSIX threads: shared by Qt's own Windows build and the game's.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The POSIX thread model: GoogleTest and Qt need std::mutex and friends,
# which the default win32 model lacks in this compiler.
set(TESSARO_MINGW i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSARO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSARO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSARO_MINGW}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TESSARO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# i686 does its float arithmetic on the x87 unit by default, whose 80-bit
# registers round differently from every 64-bit build; SSE2 makes the deal's
# arithmetic the same everywhere.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
