# A clean build spends most of its time compiling, in every file again, the same Qt, QCoro
# and standard-library templates. Compiled in small groups, the files of one folder share
# that work: the library's clean build needs about 40 % less CPU. CMake's own unity build
# (3.25) writes absolute paths into the combined files, so no other clone would find them in
# ccache; these include each file by its path below the source folder, which is on the
# include path. Grouped by folder in fixed chunks, a new file regroups only its own folder's
# files, and an edit recompiles one chunk.
option(LANMERE_UNITY_BUILD "Compile each library's files in small per-folder groups" ON)
set(LANMERE_UNITY_CHUNK 8 CACHE STRING "Most files compiled together in one group")

# Compiles the C++ files among `sources` (all below `base`, which must be on the target's
# include path) in groups; the files stay listed in the target, for the tools, but are not
# compiled on their own. Only for shared libraries and static ones linked whole: from a static
# one linked normally, an executable links the objects it uses, and a group would bring in its
# neighbours' definitions as well.
function(lanmere_compile_in_groups target base sources)
    if(NOT LANMERE_UNITY_BUILD)
        return()
    endif()
    set(files ${sources})
    list(FILTER files INCLUDE REGEX "\\.cpp$")
    list(SORT files)
    set(groups "")
    foreach(file IN LISTS files)
        file(RELATIVE_PATH relative ${base} ${file})
        get_filename_component(folder ${relative} DIRECTORY)
        string(MAKE_C_IDENTIFIER "${folder}" folder_id)
        if(NOT DEFINED count_${folder_id})
            set(count_${folder_id} 0)
        endif()
        math(EXPR chunk "${count_${folder_id}} / ${LANMERE_UNITY_CHUNK}")
        math(EXPR count_${folder_id} "${count_${folder_id}} + 1")
        set(group "${folder_id}_${chunk}")
        if(NOT group IN_LIST groups)
            list(APPEND groups ${group})
            set(content_${group} "")
        endif()
        string(APPEND content_${group} "#include \"${relative}\"\n")
        set_source_files_properties(${file} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
    foreach(group IN LISTS groups)
        set(combined ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups/${group}.cpp)
        # Written only when its list changes, so an unchanged group is not recompiled.
        file(CONFIGURE OUTPUT ${combined} CONTENT "${content_${group}}")
        target_sources(${target} PRIVATE ${combined})
        # Included, a file counts as a header to GCC, which then warns wherever a coroutine's
        # frame holds a type of the file's anonymous namespace (a logging category's holder);
        # each file is still compiled exactly once, so no definition can differ between two.
        set_source_files_properties(${combined} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endforeach()
endfunction()
