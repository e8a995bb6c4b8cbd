# The Windows host layer, cross-built with mingw-w64 as an external project of its own
# (another compiler, no sanitizers), and its probe's cases run under wine as tests labelled
# "win32". There is no Qt for Windows here: the layer is what can be built and tested.
include(ExternalProject)

function(lanmere_add_win32_layer_tests)
    set(install_hint "run scripts/install-deps.sh, which installs mingw-w64 and wine")
    find_program(LANMERE_MINGW_CXX x86_64-w64-mingw32-g++-posix)
    find_program(LANMERE_WINDRES x86_64-w64-mingw32-windres)
    if(NOT LANMERE_MINGW_CXX OR NOT LANMERE_WINDRES)
        message(FATAL_ERROR "The Windows layer's tests need the mingw-w64 cross compiler: ${install_hint}.")
    endif()
    # The 64-bit loader is not on PATH: the wine64 package puts it beside its server.
    execute_process(COMMAND dpkg -L wine64 OUTPUT_VARIABLE wine64_files ERROR_QUIET)
    string(REGEX MATCH "[^\n]*/wine64(\n|$)" wine_loader "${wine64_files}")
    string(STRIP "${wine_loader}" wine_loader)
    string(REGEX MATCH "[^\n]*/wineserver64(\n|$)" wineserver "${wine64_files}")
    string(STRIP "${wineserver}" wineserver)
    find_program(LANMERE_XVFB_RUN xvfb-run)
    if(NOT wine_loader OR NOT EXISTS "${wine_loader}" OR NOT wineserver OR NOT EXISTS "${wineserver}"
       OR NOT LANMERE_XVFB_RUN)
        message(FATAL_ERROR "The Windows layer's tests run under wine64 and xvfb-run: ${install_hint}.")
    endif()

    # The sub-build runs again only when one of its inputs changes.
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/src/host/win32/*
        ${CMAKE_SOURCE_DIR}/src/host/platform/*
        ${CMAKE_SOURCE_DIR}/tests/host/placement_cases.h)
    list(APPEND inputs ${CMAKE_SOURCE_DIR}/cmake/toolchains/mingw-w64-x86_64.cmake)
    set(binary_dir ${CMAKE_BINARY_DIR}/win32)
    set(probe ${binary_dir}/lanmere_win32_probe.exe)
    ExternalProject_Add(lanmere_win32
        SOURCE_DIR ${CMAKE_SOURCE_DIR}/src/host/win32
        BINARY_DIR ${binary_dir}
        CMAKE_ARGS
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchains/mingw-w64-x86_64.cmake
            -DCMAKE_BUILD_TYPE=Release
            -DLANMERE_VERSION=${PROJECT_VERSION}
            -DLANMERE_VERSION_TEXT=${LANMERE_VERSION_TEXT}
            -DLANMERE_TESTS_DIR=${CMAKE_SOURCE_DIR}/tests
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${binary_dir} --parallel 2
        BUILD_BYPRODUCTS ${probe}
        INSTALL_COMMAND "")
    ExternalProject_Add_StepDependencies(lanmere_win32 build ${inputs})

    set(prefix ${CMAKE_BINARY_DIR}/wine-prefix)
    set(scripts ${CMAKE_SOURCE_DIR}/tests/host/win32)
    add_test(NAME win32_wine_prefix
        COMMAND ${scripts}/make_wine_prefix.sh ${wine_loader} ${wineserver} ${prefix})
    set_tests_properties(win32_wine_prefix PROPERTIES
        FIXTURES_SETUP win32_wine LABELS win32 TIMEOUT 300 RESOURCE_LOCK win32_wine)
    foreach(probe_case IN ITEMS resources command-line com theme placement dpi hotkeys)
        # The command line case reads the process's own line too, made from these arguments.
        set(case_arguments)
        if(probe_case STREQUAL "command-line")
            set(case_arguments word "two words")
        endif()
        string(REPLACE "-" "_" test_suffix ${probe_case})
        add_test(NAME win32_probe_${test_suffix}
            COMMAND ${scripts}/run_probe.sh ${wine_loader} ${wineserver} ${prefix} ${probe} ${probe_case}
                ${case_arguments})
        # One case at a time in the prefix: its wine server and desktop belong to one screen.
        set_tests_properties(win32_probe_${test_suffix} PROPERTIES
            FIXTURES_REQUIRED win32_wine LABELS win32 TIMEOUT 120 RESOURCE_LOCK win32_wine)
    endforeach()
endfunction()
