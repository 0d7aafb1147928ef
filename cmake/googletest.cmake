# GoogleTest compiled from its sources (Debian's package, or any copy on Windows), for a build that
# cannot link the host's prebuilt libraries. Gives the targets find_package(GTest) would.

set(TESSARO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian package googletest)")
if(NOT EXISTS ${TESSARO_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${TESSARO_GOOGLETEST_SOURCE}: install Debian's googletest package")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# With MSVC, the same C runtime DLL as the game's code and Qt's.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${TESSARO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

foreach(library gtest gtest_main gmock gmock_main)
  # The game's own warning flags are for the game's own code.
  set_property(TARGET ${library} PROPERTY COMPILE_OPTIONS "")
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()
set(GTest_FOUND TRUE)
