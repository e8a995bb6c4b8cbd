# Compiles go through ccache, set up so that two checkouts of the same sources in different
# folders share their results: CI builds a fresh clone in a folder of its own, and without
# this every one of its compiles would miss. The settings travel with the build, not with a
# ccache configuration of the machine's.
option(LANMERE_USE_CCACHE "Compile through ccache when it is installed" ON)
find_program(LANMERE_CCACHE_PROGRAM ccache)
if(NOT LANMERE_USE_CCACHE OR NOT LANMERE_CCACHE_PROGRAM)
    return()
endif()

# The deepest folder holding both the sources and the build: ccache turns absolute paths
# below it into paths relative to the compile's folder, which are the same in every clone.
set(LANMERE_CCACHE_BASE_DIR ${CMAKE_SOURCE_DIR})
cmake_path(IS_PREFIX LANMERE_CCACHE_BASE_DIR ${CMAKE_BINARY_DIR} NORMALIZE _lanmere_binary_inside)
while(NOT _lanmere_binary_inside)
    cmake_path(GET LANMERE_CCACHE_BASE_DIR PARENT_PATH LANMERE_CCACHE_BASE_DIR)
    cmake_path(IS_PREFIX LANMERE_CCACHE_BASE_DIR ${CMAKE_BINARY_DIR} NORMALIZE _lanmere_binary_inside)
endwhile()

# Debug information names the compile's folder; mapped to ".", it is the same in every clone,
# so ccache need not tell the clones apart (and a cached object never names another clone).
add_compile_options(-ffile-prefix-map=${LANMERE_CCACHE_BASE_DIR}=.)

# The sloppiness is what precompiled headers need: the time macros and the defines in force
# cannot be seen through one. The check on headers changed during a compile stays on: without
# it a header saved mid-compile files the old object under the new header, and every clone
# sharing the cache then links against a declaration that no longer exists. In depend mode a
# miss costs no extra preprocessor run: the compiler's own dependency list names the headers.
# A hit hashes every header the compile read, the precompiled one too (hundreds of megabytes
# under the sanitizers): 1.5 s a hit. The inode cache keeps each file's hash, by its inode,
# size and times, for the next compile that reads it: 0.1 s.
set(CMAKE_CXX_COMPILER_LAUNCHER
    env
    CCACHE_BASEDIR=${LANMERE_CCACHE_BASE_DIR}
    CCACHE_SLOPPINESS=pch_defines,time_macros
    CCACHE_DEPEND=true
    CCACHE_INODECACHE=true
    ${LANMERE_CCACHE_PROGRAM})
