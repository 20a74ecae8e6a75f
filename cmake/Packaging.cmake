# What "cmake --install" puts beside the two programs, and the one CPack setup
# for every package: the generator is chosen on the command line
# ("cpack -G DEB", "cpack -G ZIP").
include(GNUInstallDirs)

# No address is published yet: the reserved .invalid domain says so. A
# distributor sets its own.
set(ZEL_PACKAGE_MAINTAINER "ZEL maintainers <zel@maintainers.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

# On Windows a sysop unpacks the ZIP into a directory of its own (C:\ZEL): the
# programs, the README and the examples side by side, no shell scripts.
if(WIN32)
  set(ZEL_INSTALL_DOC_DIR .)
else()
  set(ZEL_INSTALL_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES README.md DESTINATION ${ZEL_INSTALL_DOC_DIR})
install(FILES examples/README.md examples/doors.txt examples/DOOR1.BAT examples/DOOR32.BAT
        DESTINATION ${ZEL_INSTALL_DOC_DIR}/examples)
if(NOT WIN32)
  install(PROGRAMS examples/door1.sh examples/make-caller-files.sh examples/tour.sh
          DESTINATION ${ZEL_INSTALL_DOC_DIR}/examples)
endif()

if(NOT WIN32)
  # Manual pages go in gzip-compressed, as Debian installs them; man reads both.
  find_program(ZEL_GZIP gzip REQUIRED)
  set(ZEL_MAN_PAGES zel.1 zel-setup.1 zel-door.1 zel-files.5)
  set(compressed)
  foreach(page IN LISTS ZEL_MAN_PAGES)
    set(out ${PROJECT_BINARY_DIR}/man/${page}.gz)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND sh -c "'${ZEL_GZIP}' -9nc '${PROJECT_SOURCE_DIR}/man/${page}' > '${out}'"
      DEPENDS ${PROJECT_SOURCE_DIR}/man/${page} VERBATIM)
    list(APPEND compressed ${out})
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
    install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endforeach()
  # What Debian's policy asks of every package: the copyright and the changelog
  # (compressed, this being a native package), and the note for lintian on the
  # static zel.
  set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${changelog} @ONLY)
  add_custom_command(OUTPUT ${changelog}.gz
    COMMAND sh -c "'${ZEL_GZIP}' -9nc '${changelog}' > '${changelog}.gz'"
    DEPENDS ${changelog} VERBATIM)
  list(APPEND compressed ${changelog}.gz)
  install(FILES packaging/copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME zel)
  add_custom_target(zel_man_pages ALL DEPENDS ${compressed})
  install(FILES completion/zel-setup.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME zel-setup)
endif()

set(CPACK_PACKAGE_NAME zel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZEL")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "door usage statistics and a doors menu for a BBS")
# Lines of at most 79 characters, as Debian's tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "zel runs from a door's batch file or script each time a caller opens the\n"
    "door: it records the use in its database and rewrites the doors menu, a\n"
    "boxed CP437 table in the BBS's own display codes. zel-setup creates and\n"
    "edits the database and the configuration, writes and previews the menu and\n"
    "explains why a run fails.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZEL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs' own libraries, as dpkg-shlibdeps finds them (none for a static build).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion, man-db")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_SYSTEM_NAME win64)
  # Unpacked into C:\ZEL, the programs are C:\ZEL\zel.exe and C:\ZEL\zel-setup.exe,
  # as the README's batch files name them: no folder of the ZIP's own name between.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
if(NOT CPACK_GENERATOR)
  if(WIN32)
    set(CPACK_GENERATOR ZIP)
  else()
    set(CPACK_GENERATOR DEB)
  endif()
endif()
include(CPack)
