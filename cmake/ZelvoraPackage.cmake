# The Debian package that `cpack -G DEB` makes from a build: everything that
# `cmake --install` puts in place (the program, its private libraries and
# articles, the desktop files), under /usr, as zelvora_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvora)
set(CPACK_PACKAGE_VENDOR Brenik)
set(CPACK_PACKAGE_CONTACT "Brenik <support@brenik.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal organiser for tasks, projects and contexts")
set(CPACK_PACKAGE_DESCRIPTION
    "Zelvora is a personal organiser for one person's goals and tasks. Ideas and
incoming tasks land in the Zelvo Box, projects are grouped in folders, contexts
gather tasks across projects, and the daily plan shows what is due each day.
Tasks repeat and remind; the list can be synchronised with a server account
and dated tasks exported to the desktop's calendar.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian expects them whatever the umask of whoever builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://brenik.example)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)
# The libraries the program and its own libraries link to; ours lie in the
# package itself and need no package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
# What no link shows: the QML modules the documents import (every one that
# scripts/packages.txt installs but the test runner's) and the database driver
# Qt loads as a plugin.
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/packages.txt ZELVORA_QML_MODULE_PACKAGES REGEX "^qml-module-")
list(REMOVE_ITEM ZELVORA_QML_MODULE_PACKAGES qml-module-qttest)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${ZELVORA_QML_MODULE_PACKAGES} libqt5sql5-sqlite)
# The desktop's calendar store behind "System calendar"; the rest works without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS evolution-data-server)

# The copyright and the change log every Debian package carries. The change
# log announces the release the AppStream metadata names first.
set(ZELVORA_METAINFO ${PROJECT_SOURCE_DIR}/app/resources/zelvora.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZELVORA_METAINFO})
file(STRINGS ${ZELVORA_METAINFO} release REGEX "<release " LIMIT_COUNT 1)
string(REGEX MATCH "date=\"([0-9-]+)\"" release "${release}")
execute_process(COMMAND date --utc --rfc-email --date ${CMAKE_MATCH_1}
    OUTPUT_VARIABLE ZELVORA_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
execute_process(COMMAND gzip -9 --no-name --stdout ${PROJECT_BINARY_DIR}/debian/changelog
    OUTPUT_FILE ${PROJECT_BINARY_DIR}/debian/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME} COMPONENT program)

include(CPack)
