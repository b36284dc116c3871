# `cmake --install`: the game, its data, a desktop entry, its AppStream metadata, the icon in every
# size of the icon theme (drawn at build time) and the manual page. The font comes from the system
# (fonts-dejavu-core, found through fontconfig).
#
# The desktop's files go below the data root (share/), not the data folder: with the Debian games
# layout (-DCMAKE_INSTALL_DATADIR=share/games) the game's data moves, but desktops still look for
# entries and icons only in share/applications and share/icons.
if(FROSTWAKE_STRIP_INSTALL)
  # `cmake --install --strip` without having to ask; an explicit CMAKE_INSTALL_DO_STRIP=0 still wins.
  install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP 1)\nendif()")
endif()
install(TARGETS frostwake RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${FROSTWAKE_INSTALL_DATA_DIR}"
  PATTERN "desktop" EXCLUDE
  PATTERN "metainfo" EXCLUDE
  PATTERN "man" EXCLUDE
  PATTERN "README.md" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/data/desktop/frostwake.desktop"
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
foreach(size IN LISTS FROSTWAKE_ICON_SIZES)
  install(FILES "${CMAKE_BINARY_DIR}/icons/${size}x${size}/frostwake.png"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# The metadata and the manual name this version and its date.
set(FROSTWAKE_METAINFO "${CMAKE_BINARY_DIR}/org.example.frostwake.metainfo.xml")
configure_file("${CMAKE_SOURCE_DIR}/data/metainfo/org.example.frostwake.metainfo.xml.in" "${FROSTWAKE_METAINFO}"
  @ONLY)
install(FILES "${FROSTWAKE_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")

# Manual pages are installed compressed (no name or time stamp in the archive, so builds match).
configure_file("${CMAKE_SOURCE_DIR}/data/man/frostwake.6.in" "${CMAKE_BINARY_DIR}/man/frostwake.6" @ONLY)
find_program(FROSTWAKE_GZIP gzip)
if(FROSTWAKE_GZIP)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/man/frostwake.6.gz"
    COMMAND "${FROSTWAKE_GZIP}" -9nfk "${CMAKE_BINARY_DIR}/man/frostwake.6"
    DEPENDS "${CMAKE_BINARY_DIR}/man/frostwake.6"
    COMMENT "Compressing the manual page")
  add_custom_target(manual ALL DEPENDS "${CMAKE_BINARY_DIR}/man/frostwake.6.gz")
  install(FILES "${CMAKE_BINARY_DIR}/man/frostwake.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
else()
  install(FILES "${CMAKE_BINARY_DIR}/man/frostwake.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
endif()
