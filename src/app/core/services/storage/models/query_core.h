#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include <QString>

namespace lanmere {

class SqliteStatement;
class StoreConnection;

// The SQL side of a collection query: conditions joined by AND, sort terms and a limit. SQL
// fragments are string literals of the collection's own source; every outside value is a bound
// parameter.
class QueryCore
{
public:
    using Value = std::variant<QString, std::int64_t>;

    QueryCore(StoreConnection *connection, QString table, QString selectList);

    // `sql` holds one '?' per value.
    void addCondition(const char *sql, std::vector<Value> values = {});
    void addOrder(const char *sql);
    void setLimit(int limit) { m_limit = limit < 0 ? 0 : limit; }
    void setStoredOrder() { m_storedOrder = true; }

    // Calls `row` for each row found, at most `cap` rows when cap >= 0 (besides the limit).
    bool select(const std::function<void(const SqliteStatement &)> &row, int cap = -1) const;
    bool remove() const;

private:
    QString whereClause() const;
    QString orderAndLimitClause(int cap) const;
    void bindValues(SqliteStatement &statement) const;

    StoreConnection *m_connection;
    QString m_table;
    QString m_selectList;
    std::vector<const char *> m_conditions;
    std::vector<Value> m_values;
    std::vector<const char *> m_orders;
    int m_limit = -1;
    bool m_storedOrder = false; // no index walk: the table read as stored, then sorted
};

} // namespace lanmere
