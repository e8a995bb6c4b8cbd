# The views are split into QML modules by area, all inside the one app library:
#   Lanmere.Core    the core-facing types (Theme, Motion, Router, ViewModel …), from core/
#   Lanmere.Kit     the shared widgets, from shared/
#   Lanmere.App     the application shell, from app/
#   Lanmere.<Area>  one per folder of features/ ("chat" → Lanmere.Chat)
# A module's files are found by its folder, so a new file lands in its area's module with no
# edit here; a new folder under features/ is a new module. A QML file sits in its module's
# resources at its path below the area's folder (qrc:/Lanmere/Chat/pages/chat_page/ChatPage.qml).
#
# Each area's C++ and QML build into a static library that is the backing target of its module
# and is linked whole into the app library (qt_add_qml_module in Qt 6.4 takes no object library,
# and a static one linked normally would lose the objects nothing calls: the registration of its
# types, its compiled QML). The modules need no plug-in: the app library that registers them is
# loaded before any view, and the qmldir files under data/ only point the engine at the
# resources. An area's library compiles against the app library's headers and libraries
# (app_build_interface) and resolves its calls into the core when the app library links. The
# app library itself backs Lanmere.Core: the core's C++ is most of it, and the rest outside the
# areas (bootstrap/, the engine's set-up) declares no QML types. The registration of a module's
# C++ types includes their headers by file name, searching that module's folders only, so a
# header's name need only be unique within its module, and two modules may each have a type
# of one name (in C++ namespaces of their own).

# Headers and libraries every part of the app library compiles with, and those its users see.
add_library(app_build_interface INTERFACE)
add_library(app_private_interface INTERFACE)

# Declares `target` (an existing library) the backing target of the QML module `uri`, with the
# QML files found below `QML_FOLDER` and the C++ `SOURCES`; DEPENDENCIES are the URIs of the
# modules its C++ types and views build on, whose type information its compiled QML then reads.
function(lanmere_add_qml_module target)
    cmake_parse_arguments(arg "" "URI;QML_FOLDER;OUTPUT_ROOT" "SOURCES;DEPENDENCIES" ${ARGN})
    file(GLOB_RECURSE qml_files CONFIGURE_DEPENDS ${arg_QML_FOLDER}/*.qml)
    foreach(file IN LISTS qml_files)
        file(RELATIVE_PATH alias ${arg_QML_FOLDER} ${file})
        set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
    endforeach()
    string(REPLACE "." "/" uri_path ${arg_URI})

    lanmere_use_stable_qmlcachegen(${target})
    qt_add_qml_module(${target}
        URI ${arg_URI}
        VERSION 1.0
        NO_PLUGIN
        OUTPUT_DIRECTORY ${arg_OUTPUT_ROOT}/${uri_path}
        # Where qmlcachegen and qmllint find the modules this one builds on.
        IMPORT_PATH ${arg_OUTPUT_ROOT}
        # C++ types expose QColor and QFont, which QtQuick declares to QML tools.
        DEPENDENCIES QtQuick ${arg_DEPENDENCIES}
        QML_FILES ${qml_files}
        SOURCES ${arg_SOURCES})
    set_property(GLOBAL APPEND PROPERTY LANMERE_QML_MODULE_TARGETS ${target})
    set_property(TARGET ${target} PROPERTY LANMERE_QML_DEPENDENCIES ${arg_DEPENDENCIES})
    # What the tools read of this module: its qmldir, its type information and the copies of its
    # views beside them.
    get_target_property(typeinfo ${target} QT_QML_MODULE_TYPEINFO)
    set(tool_inputs ${arg_OUTPUT_ROOT}/${uri_path}/qmldir ${arg_OUTPUT_ROOT}/${uri_path}/${typeinfo})
    foreach(file IN LISTS qml_files)
        get_source_file_property(alias ${file} QT_RESOURCE_ALIAS)
        list(APPEND tool_inputs ${arg_OUTPUT_ROOT}/${uri_path}/${alias})
    endforeach()
    set_property(TARGET ${target} PROPERTY LANMERE_QML_TOOL_INPUTS ${tool_inputs})

    lanmere_rescan_automoc_when_sources_change(${target} "${arg_SOURCES}")
    lanmere_compile_in_groups(${target} ${CMAKE_CURRENT_SOURCE_DIR} "${arg_SOURCES}")
    if(arg_SOURCES MATCHES "\\.cpp(;|$)")
        lanmere_precompile_app_headers(${target})
    endif()

    get_target_property(compiled_qml ${target} SOURCES)
    list(FILTER compiled_qml INCLUDE REGEX "/\\.rcc/qmlcache/")
    if(qml_files AND NOT compiled_qml)
        message(FATAL_ERROR "The compiled QML sources are no longer under .rcc/qmlcache/: update this filter")
    endif()
    if(compiled_qml)
        lanmere_compile_qml_code_apart(${target} "${compiled_qml}")
    endif()
    set_property(TARGET ${target} PROPERTY LANMERE_COMPILED_QML ${compiled_qml})

    # The generated type registration includes each registered header by its file name alone,
    # so it searches the module's own source folders: header names need only be unique
    # within a module.
    set(header_dirs "")
    foreach(source IN LISTS arg_SOURCES)
        if(source MATCHES "\\.h$")
            get_filename_component(folder ${source} DIRECTORY)
            list(APPEND header_dirs ${folder})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES header_dirs)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_qmltyperegistrations.cpp
        PROPERTIES INCLUDE_DIRECTORIES "${header_dirs}")

    # The type registration and the moc output of a module are each one generated file that
    # includes every header of the module, the longest compiles of the sanitizer build (up to
    # 50 s of CPU, on the build's critical path). Like the compiled QML they build there
    # unoptimised and without debug information, which takes a third off; the precompiled
    # header, made with optimisation, does not fit them then.
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        set_source_files_properties(
            ${CMAKE_CURRENT_BINARY_DIR}/${target}_qmltyperegistrations.cpp
            ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
            PROPERTIES COMPILE_OPTIONS "-O0;-g0" SKIP_PRECOMPILE_HEADERS ON)
    endif()
    lanmere_compile_as_generated(${target} ${CMAKE_CURRENT_BINARY_DIR}/${target}_qmltyperegistrations.cpp)
endfunction()

# The C++ that qmlcachegen compiles from the QML files builds in an object library of its own,
# whose objects go into `target`:
# - It is used only inside the app library, yet its thousands of function-local statics would
#   be exported, each a symbol the dynamic loader binds before main() at every start. Hidden,
#   they bind at link time.
# - The sanitizer build compiles it unoptimised and without debug information, which cuts its
#   compile time by more than half (large generated functions, of no use in a debugger); the
#   sanitizers still instrument it, and the client's build optimises it.
# - Those flags differ from the rest of `target`, whose precompiled header therefore does not
#   fit; yet parsing Qt's QML headers was most of each file's compile. The library has a
#   precompiled header of its own, of just those headers, built with its flags.
function(lanmere_compile_qml_code_apart target compiled_qml)
    set(code ${target}_qml_code)
    add_library(${code} OBJECT ${compiled_qml})
    get_target_property(sources ${target} SOURCES)
    list(REMOVE_ITEM sources ${compiled_qml})
    set_property(TARGET ${target} PROPERTY SOURCES ${sources})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${code}>)
    set_target_properties(${code} PROPERTIES
        POSITION_INDEPENDENT_CODE ON AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    # Compiled against what `target` is.
    target_link_libraries(${code} PRIVATE $<TARGET_PROPERTY:${target},LINK_LIBRARIES>)
    target_compile_options(${code} PRIVATE -fvisibility=hidden $<$<CONFIG:Debug>:-O0> $<$<CONFIG:Debug>:-g0>)
    target_precompile_headers(${code} PRIVATE ${LANMERE_PCH_QML_CODE_HEADERS})
endfunction()

# A static area library: `folder`'s C++ and QML as the module `uri`, linked whole into `into`.
function(lanmere_add_area_module target uri folder into)
    cmake_parse_arguments(arg "" "OUTPUT_ROOT" "DEPENDENCIES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    qt_add_library(${target} STATIC)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(${target} PRIVATE app_build_interface app_private_interface)
    lanmere_add_qml_module(${target}
        URI ${uri}
        QML_FOLDER ${folder}
        OUTPUT_ROOT ${arg_OUTPUT_ROOT}
        SOURCES ${sources}
        DEPENDENCIES ${arg_DEPENDENCIES})
    target_link_libraries(${into} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()

# Once every module is declared: a module's compiled QML waits for the type information and
# views of the modules it builds on (qmlcachegen would otherwise compile less of it, depending on the build's
# order, and its output would differ from build to build), and each module's views run through
# qmllint as one test, `qmllint_<last part of the URI, in lower case>`.
function(lanmere_finish_qml_modules)
    get_property(targets GLOBAL PROPERTY LANMERE_QML_MODULE_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        set(module_of_${uri} ${target})
    endforeach()
    foreach(target IN LISTS targets)
        get_property(compiled_qml TARGET ${target} PROPERTY LANMERE_COMPILED_QML)
        get_property(dependencies TARGET ${target} PROPERTY LANMERE_QML_DEPENDENCIES)
        set(inputs "")
        foreach(dependency IN LISTS dependencies)
            get_property(dependency_inputs TARGET ${module_of_${dependency}} PROPERTY LANMERE_QML_TOOL_INPUTS)
            list(APPEND inputs ${dependency_inputs})
            # The C++ types of the modules built on, for the type registration of this one's
            # (a base class, a property's type), as one module's own types were.
            get_target_property(metatypes ${module_of_${dependency}} INTERFACE_QT_META_TYPES_BUILD_FILE)
            target_sources(${target} PRIVATE ${metatypes})
        endforeach()
        if(compiled_qml AND inputs)
            foreach(output IN LISTS compiled_qml)
                add_custom_command(OUTPUT ${output} APPEND DEPENDS ${inputs})
            endforeach()
        endif()
    endforeach()
endfunction()

# The lint tests (called from tests/, where the tests are declared).
function(lanmere_add_qml_lint_tests)
    get_property(targets GLOBAL PROPERTY LANMERE_QML_MODULE_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(lint_files ${target} QT_QML_LINT_FILES)
        if(NOT TARGET ${target}_qmllint OR NOT lint_files)
            continue()
        endif()
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        string(REGEX REPLACE "^.*\\." "" name ${uri})
        string(TOLOWER ${name} name)
        add_test(NAME qmllint_${name}
            COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target}_qmllint)
    endforeach()
endfunction()
