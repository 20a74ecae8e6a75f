# A header-only library of the build machine, for a cross build: its headers are
# staged alone in the build tree, so that no other header of the build machine
# (its C library's) comes into the target's include path, as /usr/include would.
function(zel_stage_host_headers target)
  string(REPLACE "::" "-" directoryName ${target})
  set(staged ${CMAKE_BINARY_DIR}/host-headers/${directoryName})
  file(MAKE_DIRECTORY ${staged})
  foreach(directory IN LISTS ARGN)
    get_filename_component(name ${directory} NAME)
    if(NOT EXISTS ${staged}/${name})
      file(CREATE_LINK ${directory} ${staged}/${name} SYMBOLIC)
    endif()
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staged})
endfunction()
