add_library(zel_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(zel_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O2 and above reports overlapping copies inside std::string's own
    # operator+ (a known false positive of that release).
    target_compile_options(zel_warnings INTERFACE -Wno-restrict)
  endif()
  if(ZEL_WARNINGS_AS_ERRORS)
    target_compile_options(zel_warnings INTERFACE -Werror)
  endif()
endif()
