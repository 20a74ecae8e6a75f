# The version of the build machine's nlohmann-json3-dev, as its own config says.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
