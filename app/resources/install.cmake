# Desktop integration, installed by `cmake --install` as the component
# "desktop": the launcher entry, the AppStream metadata and the program's icon
# in the hicolor theme (scalable and the usual fixed sizes).
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zelvora.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zelvora.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/hicolor
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT desktop)
