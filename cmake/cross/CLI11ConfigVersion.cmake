# The version of the build machine's libcli11-dev, as its own config says.
include(/usr/share/cmake/CLI11/CLI11ConfigVersion.cmake)
