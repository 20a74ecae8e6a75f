# nlohmann_json for a cross build: Debian's header-only nlohmann-json3-dev.
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
if(NOT TARGET nlohmann_json::nlohmann_json)
  zel_stage_host_headers(nlohmann_json::nlohmann_json /usr/include/nlohmann)
endif()
