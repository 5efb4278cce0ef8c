# Where `cmake --install` puts the program, its libraries and its data, and how
# the installed program finds them from its own folder, whatever the prefix.
include(GNUInstallDirs)
set(ZELVORA_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/zelvora)
set(ZELVORA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/Brenik/Zelvora)
file(RELATIVE_PATH ZELVORA_DATA_FROM_PROGRAM
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${ZELVORA_INSTALL_DATADIR})
file(RELATIVE_PATH ZELVORA_LIBRARIES_FROM_PROGRAM
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${ZELVORA_INSTALL_LIBDIR})
# Shared libraries and modules are read, not run: no execute bits, as Debian
# expects them.
set(ZELVORA_LIBRARY_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
