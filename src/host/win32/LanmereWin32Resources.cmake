# The executable's resources (icon, version block, manifest) configured from the project's
# version, for the program in a Windows build and for the layer's probe.
function(lanmere_configure_win32_resources output version version_text)
    string(REPLACE "." "," LANMERE_VERSION_COMMAS "${version}")
    set(LANMERE_VERSION_TEXT "${version_text}")
    set(LANMERE_PRODUCT_NAME Lanmere)
    set(LANMERE_WIN32_RESOURCE_DIR "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/lanmere.rc.in" "${output}" @ONLY)
    # The resource compiler reports no dependencies: the files the script names are given here.
    set_source_files_properties("${output}" PROPERTIES OBJECT_DEPENDS
        "${LANMERE_WIN32_RESOURCE_DIR}/lanmere.ico;${LANMERE_WIN32_RESOURCE_DIR}/lanmere.manifest")
endfunction()

# The Windows side of the host layer (no Qt), as a static library.
function(lanmere_add_win32_host_layer target)
    set(platform_dir "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../platform")
    add_library(${target} STATIC
        "${platform_dir}/host_platform_win32.cpp"
        "${platform_dir}/window_placement.cpp"
        "${platform_dir}/win32_hotkeys.cpp")
    target_include_directories(${target} PUBLIC "${platform_dir}")
    target_compile_definitions(${target} PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
    target_link_libraries(${target} PUBLIC ole32 dwmapi shell32 user32 gdi32)
endfunction()
