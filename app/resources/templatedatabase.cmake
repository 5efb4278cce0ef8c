# The template database: built from the schema, compiled in as ":/zelvo_data.db".
find_program(SQLITE3_EXECUTABLE sqlite3 REQUIRED)
set(ZELVORA_TEMPLATE_DB ${CMAKE_CURRENT_BINARY_DIR}/zelvo_data.db CACHE INTERNAL "The template database file")
add_custom_command(
    OUTPUT ${ZELVORA_TEMPLATE_DB}
    COMMAND ${CMAKE_COMMAND} -E remove -f ${ZELVORA_TEMPLATE_DB}
    COMMAND ${SQLITE3_EXECUTABLE} -bail ${ZELVORA_TEMPLATE_DB} ".read ${CMAKE_CURRENT_SOURCE_DIR}/resources/zelvo_data.sql"
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/zelvo_data.sql
    COMMENT "Building the template database"
    VERBATIM)
add_custom_target(template_database DEPENDS ${ZELVORA_TEMPLATE_DB})

configure_file(resources/zelvo_data.qrc.in ${CMAKE_CURRENT_BINARY_DIR}/zelvo_data.qrc @ONLY)
set(ZELVORA_TEMPLATE_RCC ${CMAKE_CURRENT_BINARY_DIR}/qrc_zelvo_data.cpp)
add_custom_command(
    OUTPUT ${ZELVORA_TEMPLATE_RCC}
    COMMAND Qt5::rcc --name zelvo_data -o ${ZELVORA_TEMPLATE_RCC} ${CMAKE_CURRENT_BINARY_DIR}/zelvo_data.qrc
    DEPENDS ${ZELVORA_TEMPLATE_DB} ${CMAKE_CURRENT_BINARY_DIR}/zelvo_data.qrc
    VERBATIM)
set_source_files_properties(${ZELVORA_TEMPLATE_RCC} PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
# Built here, beside its generating rule; the shell library takes its object.
add_library(zelvora_template OBJECT ${ZELVORA_TEMPLATE_RCC})
set_target_properties(zelvora_template PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
