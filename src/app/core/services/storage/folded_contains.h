#pragma once

struct sqlite3;

namespace lanmere {

// Registers the SQL function lm_folded_contains(text, needle) on a connection: 1 when `text`
// contains `needle` with case folded over all of Unicode. SQLite's LIKE folds ASCII only and
// gives '%' and '_' a meaning; this compares the needle literally. A NULL text counts as
// empty; an empty needle is in every text.
bool registerFoldedContains(sqlite3 *handle);

} // namespace lanmere
