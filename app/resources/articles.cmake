# The method articles: local HTML pages that the program shows in its article
# view, kept as files beside it (never compiled in), laid out with the program. Each language's pages are
# written once under articles/<language>/; the build lays them out as
#   MethodArticles/method_<language>/fake.html             (the resting page)
#   MethodArticles/method_<language>/<light|dark>/<kind>/<page>.html
#   MethodArticles/method_<language>/<light|dark>/style.css
# in the program's build folder (where it looks when run from the build tree)
# and installs the same tree into the program's data folder.
set(ZELVORA_ARTICLES_SOURCE ${CMAKE_CURRENT_LIST_DIR}/articles)
set(ZELVORA_ARTICLES_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/MethodArticles
    CACHE INTERNAL "The method articles as the program finds them in the build tree")
file(GLOB_RECURSE article_files CONFIGURE_DEPENDS RELATIVE ${ZELVORA_ARTICLES_SOURCE}
    ${ZELVORA_ARTICLES_SOURCE}/*.html)

set(article_outputs "")
function(zelvora_copy_article source target)
    add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
        DEPENDS ${source}
        VERBATIM)
    set(article_outputs ${article_outputs} ${target} PARENT_SCOPE)
endfunction()

set(article_languages "")
foreach(file IN LISTS article_files)
    string(REGEX MATCH "^([^/]+)/(.+)$" match ${file})
    set(language ${CMAKE_MATCH_1})
    set(page ${CMAKE_MATCH_2})
    list(APPEND article_languages ${language})
    set(folder ${ZELVORA_ARTICLES_OUTPUT}/method_${language})
    if(page STREQUAL "fake.html")
        zelvora_copy_article(${ZELVORA_ARTICLES_SOURCE}/${file} ${folder}/fake.html)
    else()
        foreach(appearance light dark)
            zelvora_copy_article(${ZELVORA_ARTICLES_SOURCE}/${file} ${folder}/${appearance}/${page})
        endforeach()
    endif()
endforeach()
list(REMOVE_DUPLICATES article_languages)
foreach(language IN LISTS article_languages)
    foreach(appearance light dark)
        zelvora_copy_article(${ZELVORA_ARTICLES_SOURCE}/${appearance}.css
            ${ZELVORA_ARTICLES_OUTPUT}/method_${language}/${appearance}/style.css)
    endforeach()
endforeach()

add_custom_target(method_articles ALL DEPENDS ${article_outputs})
add_dependencies(Zelvora method_articles)
install(DIRECTORY ${ZELVORA_ARTICLES_OUTPUT} DESTINATION ${ZELVORA_INSTALL_DATADIR} COMPONENT program)
