# moc follows every #include it can resolve, through every include folder it is given, and
# AUTOMOC gives it the compiler's own folders too: each run read the C++ library and Boost,
# several seconds for a test file of a few hundred lines. moc needs only Qt's and our own
# declarations, so it runs through a wrapper that leaves those folders out; the files it
# writes are the same, byte for byte.
#
# A test's moc input is its own source, whose one class needs nothing declared elsewhere: its
# moc runs with no include folder at all, a twentieth of the time, with the same output.
#
# What moc writes builds as generated code (cmake/LanmereGeneratedCode.cmake).
#
# Call once at the end of the top-level CMakeLists.txt: it sets every target with AUTOMOC,
# including those Qt's own functions create.
function(lanmere_set_up_moc)
    get_target_property(LANMERE_MOC Qt6::moc IMPORTED_LOCATION)
    set(skipped "")
    foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        list(APPEND skipped "\"-I${folder}\"")
    endforeach()
    list(JOIN skipped "|" LANMERE_MOC_SKIPPED)
    set(wrapper ${CMAKE_BINARY_DIR}/generated/moc_project_headers)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/moc_project_headers.sh.in ${wrapper} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(LANMERE_MOC_SKIPPED "-I*")
    set(test_wrapper ${CMAKE_BINARY_DIR}/generated/moc_test_source)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/moc_project_headers.sh.in ${test_wrapper} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

    set(folders ${CMAKE_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${below})
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(automoc ${target} AUTOMOC)
            if(NOT automoc)
                continue()
            endif()
            if(target MATCHES "^tst_")
                set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${test_wrapper})
            else()
                set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
            endif()
            get_target_property(binary_dir ${target} BINARY_DIR)
            lanmere_compile_as_generated(${target} ${binary_dir}/${target}_autogen/mocs_compilation.cpp)
        endforeach()
    endwhile()
endfunction()
