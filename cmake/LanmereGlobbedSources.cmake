# Targets here take their sources from globs so that a feature only adds files. AUTOMOC does
# not notice headers a glob adds after the first build; when the listing changes, dropping
# the target's AUTOGEN stamp makes it scan again.
function(lanmere_rescan_automoc_when_sources_change target sources)
    set(listing ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(previous "")
    if(EXISTS ${listing})
        file(READ ${listing} previous)
    endif()
    if(NOT "${previous}" STREQUAL "${sources}")
        file(WRITE ${listing} "${sources}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()
