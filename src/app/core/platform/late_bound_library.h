#pragma once

#include <cstddef>
#include <iterator>

// A system library whose functions are bound on first use rather than before main().
//
// Every library the app library links is loaded, and its symbols bound, before the client's
// first line runs: OpenSSL alone costs each start about two milliseconds that way, though
// nothing before the first frame calls it. A table declared with LANMERE_LATE_BOUND_TABLE
// opens its library by soname on the first get(), resolves the listed functions once for the
// process (thread-safely) and never unloads it. A library already loaded under that soname,
// such as SQLite under Qt's driver, is that same instance, never a second copy.
//
// Each function is named once, in an X-macro list; its type comes from the library's own
// header, so a call through the table is type-checked as a direct call would be:
//
//     #define LIBFOO_FUNCTIONS(X) X(foo_open) X(foo_close)
//     LANMERE_LATE_BOUND_TABLE(LibFoo, "libfoo.so.1", "Foo files cannot be read", LIBFOO_FUNCTIONS);
//     if (const LibFoo *foo = LibFoo::get())
//         foo->foo_close(foo->foo_open(path));
//
// Function-like macros of the header (a size computed from another call, say) are not in the
// table: spell out their expansion through it. get() gives nullptr when the library or any
// listed function is missing, after one warning that starts with `consequence`.

namespace lanmere::late_bound {

// Opens `soname` and sets addresses[i] to the function names[i]. When the library or any name
// is missing: false, every address null, and one warning with the consequence and the cause.
bool resolve(const char *soname, const char *consequence, const char *const *names, void **addresses,
             std::size_t count);

} // namespace lanmere::late_bound

#define LANMERE_LATE_BOUND_SLOT(name) decltype(&::name) name = nullptr;
#define LANMERE_LATE_BOUND_NAME(name) #name,
#define LANMERE_LATE_BOUND_STORE(name) table.name = reinterpret_cast<decltype(table.name)>(addresses[next++]);

#define LANMERE_LATE_BOUND_TABLE(Table, soname, consequence, FUNCTIONS)                                         \
    struct Table                                                                                                \
    {                                                                                                           \
        FUNCTIONS(LANMERE_LATE_BOUND_SLOT)                                                                      \
                                                                                                                \
        static const Table *get()                                                                               \
        {                                                                                                       \
            static const Table *const bound = []() -> const Table * {                                           \
                static constexpr const char *names[] = {FUNCTIONS(LANMERE_LATE_BOUND_NAME)};                    \
                void *addresses[std::size(names)] = {};                                                         \
                if (!::lanmere::late_bound::resolve(soname, consequence, names, addresses, std::size(names)))   \
                    return nullptr;                                                                             \
                static Table table;                                                                             \
                std::size_t next = 0;                                                                           \
                FUNCTIONS(LANMERE_LATE_BOUND_STORE)                                                             \
                return &table;                                                                                  \
            }();                                                                                                \
            return bound;                                                                                       \
        }                                                                                                       \
    }
