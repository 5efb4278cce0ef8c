# Warnings for our own code (the set KDE's compiler settings give), errors in CI;
# and the sanitizer build the test script uses.
# The sanitizer build is the test build: it fails on a warning unless told otherwise.
option(ZELVORA_WERROR "Treat compiler warnings in our own code as errors" ${ZELVORA_SANITIZE})
set(ZELVORA_WARNING_FLAGS
    -Wall -Wextra -Wcast-align -Wchar-subscripts -Wformat-security -Wno-long-long -Wpointer-arith -Wundef
    -Wnon-virtual-dtor -Woverloaded-virtual -Werror=return-type -Wvla -Wdate-time -Wsuggest-override
    -Wlogical-op -Wmissing-format-attribute -Wzero-as-null-pointer-constant -Wshadow)
if(ZELVORA_WERROR)
    list(APPEND ZELVORA_WARNING_FLAGS -Werror)
endif()
function(zelvora_warnings target)
    target_compile_options(${target} PRIVATE ${ZELVORA_WARNING_FLAGS})
endfunction()

# One keyword style and no silent conversions between bytes and text, for every target.
add_compile_definitions(
    QT_NO_KEYWORDS
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER)

if(ZELVORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# A shared library of ours: export header, hidden symbols, an alias target.
function(zelvora_shared_library target)
    cmake_parse_arguments(L "" "EXPORT_FILE" "SOURCES" ${ARGN})
    add_library(${target} SHARED ${L_SOURCES})
    add_library(Zelvora::${target} ALIAS ${target})
    generate_export_header(${target} EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/${L_EXPORT_FILE})
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        INSTALL_RPATH "$ORIGIN")
    target_include_directories(${target} PUBLIC
        ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
    # Nothing replaces a library's functions from outside: its calls to its
    # own exported functions are bound when it is linked, not looked up by
    # the dynamic linker at every start.
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
    zelvora_warnings(${target})
    # Private to the program: no headers, no development link.
    install(TARGETS ${target} LIBRARY DESTINATION ${ZELVORA_INSTALL_LIBDIR} COMPONENT program NAMELINK_SKIP
        PERMISSIONS ${ZELVORA_LIBRARY_PERMISSIONS})
endfunction()

# The program's areas (platform, services, domain, sync, calendar, shell and the
# documents). The program links them in. The test build makes them shared: its
# some 140 test programs then share one copy instead of carrying one each, which
# with the sanitizers came to 90 MB a program and 7 GB a build.
option(ZELVORA_SHARED_AREAS "Build the program's areas as shared libraries" ${ZELVORA_SANITIZE})
if(ZELVORA_SHARED_AREAS)
    # The generated resource objects folded into an area must fit a shared library too.
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
function(zelvora_area_library target)
    if(ZELVORA_SHARED_AREAS)
        add_library(${target} SHARED ${ARGN})
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
        install(TARGETS ${target} LIBRARY DESTINATION ${ZELVORA_INSTALL_LIBDIR} COMPONENT program NAMELINK_SKIP
            PERMISSIONS ${ZELVORA_LIBRARY_PERMISSIONS})
    else()
        add_library(${target} STATIC ${ARGN})
    endif()
endfunction()
