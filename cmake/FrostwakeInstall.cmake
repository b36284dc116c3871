# `cmake --install`: the game, its data, a desktop entry and the icon drawn at build time. The font
# comes from the system (fonts-dejavu-core, found through fontconfig).
install(TARGETS frostwake RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${FROSTWAKE_INSTALL_DATA_DIR}"
  PATTERN "desktop" EXCLUDE
  PATTERN "README.md" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/data/desktop/frostwake.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${FROSTWAKE_ICON}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
