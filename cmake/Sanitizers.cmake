add_library(zel_sanitizers INTERFACE)
if(ZEL_SANITIZE)
  target_compile_options(zel_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zel_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
