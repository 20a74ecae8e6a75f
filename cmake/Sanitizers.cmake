add_library(zel_sanitizers INTERFACE)
if(ZEL_SANITIZE)
  target_compile_options(zel_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zel_sanitizers INTERFACE -fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The sanitizers' instrumentation makes GCC's flow analysis report
    # uninitialised values inside the standard library (std::regex) that are not.
    target_compile_options(zel_sanitizers INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()
