# What Qt's tools write from our sources (moc's output, the QML type registrations) builds in
# the sanitizer build with AddressSanitizer alone.
# UBSan is there for the undefined behaviour our own code may have; in generated code its
# checks guard what the tool already guarantees, yet they were a third of that code's compile.
# A wild access into or out of it is still AddressSanitizer's to catch, and the functions of
# ours it calls keep their checks. Not quite all: an inline function of our headers (most are
# implicit constructors and destructors) that generated code calls has a copy in both kinds of
# object, and where a module's moc output comes first in the link the linker keeps its
# unchecked copy for the calls our code did not inline (78 such functions in the chat module).
set(LANMERE_GENERATED_CODE_OPTIONS $<$<CONFIG:Debug>:-fno-sanitize=undefined>)

# Compiles the given sources of `target`, files a tool generates, as generated code.
function(lanmere_compile_as_generated target)
    set_property(SOURCE ${ARGN} TARGET_DIRECTORY ${target}
        APPEND PROPERTY COMPILE_OPTIONS ${LANMERE_GENERATED_CODE_OPTIONS})
endfunction()
