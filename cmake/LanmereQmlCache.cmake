# qmlcachegen through a wrapper that makes its output the same on every run: see
# cmake/qmlcache_sort_registers.awk. Call before qt_add_qml_module() for the target.
function(lanmere_use_stable_qmlcachegen target)
    get_target_property(LANMERE_QMLCACHEGEN Qt6::qmlcachegen IMPORTED_LOCATION)
    set(LANMERE_QMLCACHE_SORT ${CMAKE_SOURCE_DIR}/cmake/qmlcache_sort_registers.awk)
    set(wrapper ${CMAKE_BINARY_DIR}/generated/qmlcachegen_stable)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/qmlcachegen_stable.sh.in ${wrapper} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_EXECUTABLE ${wrapper})
endfunction()
