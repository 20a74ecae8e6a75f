# CLI11 for a cross build: Debian's header-only libcli11-dev.
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
if(NOT TARGET CLI11::CLI11)
  zel_stage_host_headers(CLI11::CLI11 /usr/include/CLI)
endif()
