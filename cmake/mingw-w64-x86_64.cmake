# Cross-compiling native 64-bit Windows console programs with Debian's MinGW-w64
# (the posix threads variant, which std::thread and std::mutex need), run under
# Wine when the tests are.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The header-only libraries of the build machine, without the rest of its headers.
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/cross)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/cross)

# Everything linked in, the C++ runtime and the threads library too: with the
# posix variant, -static-libstdc++ -static-libgcc alone still import
# libwinpthread-1.dll. The programs then need only the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The emulator runs the tests, and gtest_discover_tests at build time.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
