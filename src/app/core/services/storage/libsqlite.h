#pragma once

#include <sqlite3.h>

#include "core/platform/late_bound_library.h"

// The SQLite functions the store calls on its connections' handles, bound from the library
// Qt's driver has already loaded. nativeSqliteHandle() gives no handle unless these are bound,
// so code holding a handle, a statement or a call from SQLite calls through get() unchecked.
#define LANMERE_LIBSQLITE_FUNCTIONS(X)                                                                         \
    X(sqlite3_busy_handler) X(sqlite3_busy_timeout) X(sqlite3_progress_handler) X(sqlite3_sleep)               \
    X(sqlite3_errmsg) X(sqlite3_create_function_v2)                                                            \
    X(sqlite3_prepare16_v3) X(sqlite3_finalize) X(sqlite3_step) X(sqlite3_reset) X(sqlite3_clear_bindings)     \
    X(sqlite3_bind_null) X(sqlite3_bind_int64) X(sqlite3_bind_text16)                                          \
    X(sqlite3_column_type) X(sqlite3_column_int64) X(sqlite3_column_text16) X(sqlite3_column_bytes16)          \
    X(sqlite3_value_text) X(sqlite3_value_bytes)                                                               \
    X(sqlite3_get_auxdata) X(sqlite3_set_auxdata) X(sqlite3_result_int)

namespace lanmere {

LANMERE_LATE_BOUND_TABLE(LibSqlite, "libsqlite3.so.0", "The store cannot be opened", LANMERE_LIBSQLITE_FUNCTIONS);

} // namespace lanmere
