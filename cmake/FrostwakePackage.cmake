# `cpack -G DEB` (scripts/package.sh): a Debian package of what `cmake --install` puts in place. Its
# Depends are found by dpkg-shlibdeps from the program's needed libraries (complete with
# FROSTWAKE_LINK_SHARED), plus what the game opens without linking: the font and an OpenGL library.
set(CPACK_PACKAGE_NAME frostwake)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Frostwake developers")
set(CPACK_PACKAGE_CONTACT "Frostwake developers <frostwake@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "racing game: a rocket-propelled skier over water and ice")
# The long description; cpack puts the summary line above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Frostwake is a 3D racing game: you ride a rocket-propelled skier over water and
ice tracks against nine computer racers, and chase gate carriers through their
gates in Gate Chase races, across a 24-race season with points, standings and
kept records.
.
It also runs headless, fast and deterministically, for tests and benchmarks.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/frostwake/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
include(CPack)
