# What `cmake --install` puts in place.
#
# The component "program": the program, its private libraries (installed with
# the shared libraries themselves) and its method articles (articles.cmake).
# The installed program finds both from its own folder, whatever the prefix.
# Its documents, icons and translations are compiled in.
install(TARGETS Zelvora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
set_target_properties(Zelvora PROPERTIES INSTALL_RPATH "$ORIGIN/${ZELVORA_LIBRARIES_FROM_PROGRAM}")

# The component "desktop": the launcher entry, the AppStream metadata and the
# program's icon in the hicolor theme (scalable and the usual fixed sizes).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zelvora.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zelvora.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/hicolor
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT desktop)
