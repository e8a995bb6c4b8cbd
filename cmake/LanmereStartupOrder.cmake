# In an optimised build every function and object gets a section of its own, so that the app
# library can place those a start uses ahead of the rest (scripts/startup_order.py says why and
# writes the list). The unoptimised builds, the tests', have no use for it. Valgrind names no
# function in the placed sections, so the list is recorded from a build with the option off.
option(LANMERE_STARTUP_ORDER "Place the code a start runs ahead of the rest (optimised builds)" ON)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    add_compile_options(-ffunction-sections -fdata-sections)
    set(LANMERE_ORDERS_STARTUP_CODE ${LANMERE_STARTUP_ORDER})
endif()

# Links `target` with the linker script `script`, which adds its ordered sections to the
# linker's default layout (INSERT).
function(lanmere_place_startup_code target script)
    if(LANMERE_ORDERS_STARTUP_CODE)
        target_link_options(${target} PRIVATE "LINKER:-T,${script}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
    endif()
endfunction()
