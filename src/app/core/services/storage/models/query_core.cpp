/*
 * Collects the pieces of a query and turns them into one SELECT or DELETE on a single table.
 * Conditions, values and sort terms build up in call order; select and remove then assemble the
 * text, get a statement from the connection, bind the values and run it.
 */
#include "core/services/storage/models/query_core.h"

#include <QStringList>

#include "core/services/storage/sqlite_statement.h"
#include "core/services/storage/store_connection.h"

namespace lanmere {

QueryCore::QueryCore(StoreConnection *connection, QString table, QString selectList)
    : m_connection(connection)
    , m_table(std::move(table))
    , m_selectList(std::move(selectList))
{
}

void QueryCore::addCondition(const char *sql, std::vector<Value> values)
{
    // Only the pointer is kept, so the text must outlive the query, as a string literal does.
    m_conditions.push_back(sql);
    // Appending in the same order as the conditions keeps each value lined up with its '?' in the
    // joined clause.
    for (Value &value : values)
        m_values.push_back(std::move(value));
}

void QueryCore::addOrder(const char *sql)
{
    m_orders.push_back(sql);
}

QString QueryCore::whereClause() const
{
    if (m_conditions.empty())
        return {};
    QStringList parts;
    // The brackets keep an OR inside one condition from mixing with the AND between conditions.
    for (const char *condition : m_conditions)
        parts.append(QStringLiteral("(%1)").arg(QLatin1String(condition)));
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QString QueryCore::orderAndLimitClause(int cap) const
{
    QString clause;
    if (!m_orders.empty()) {
        QStringList parts;
        for (const char *order : m_orders)
            parts.append(QLatin1String(order));
        clause += QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
    }
    int limit = m_limit;
    // The smaller bound wins, and a negative one means none: limit 50 with cap 1 gives 1, limit -1
    // with cap 20 gives 20, limit 10 with cap 20 stays 10.
    if (cap >= 0 && (limit < 0 || cap < limit))
        limit = cap;
    if (limit >= 0)
        clause += QStringLiteral(" LIMIT %1").arg(limit);
    return clause;
}

// Texts are bound without a copy and point into m_values, so this query must stay alive and
// unchanged until the statement is reset.
void QueryCore::bindValues(SqliteStatement &statement) const
{
    int position = 0;
    for (const Value &value : m_values) {
        if (const auto *text = std::get_if<QString>(&value))
            statement.bindText(position++, *text);
        else
            statement.bindInt64(position++, std::get<std::int64_t>(value));
    }
}

bool QueryCore::select(const std::function<void(const SqliteStatement &)> &row, int cap) const
{
    const QString from = QStringLiteral("SELECT %1 FROM \"%2\"").arg(m_selectList, m_table)
                         + (m_storedOrder ? QStringLiteral(" NOT INDEXED") : QString());
    SqliteStatement *statement = m_connection->statement(from + whereClause() + orderAndLimitClause(cap));
    if (!statement)
        return false;
    bindValues(*statement);
    return m_connection->forEachRow(*statement, row);
}

bool QueryCore::remove() const
{
    QString sql = QStringLiteral("DELETE FROM \"%1\"").arg(m_table);
    // A standard SQLite build accepts no ORDER BY or LIMIT in a DELETE, so a sorted or limited
    // removal picks its keys in a subquery first. The marks are the same in both forms, so the
    // binding is too.
    if (m_orders.empty() && m_limit < 0)
        sql += whereClause();
    else
        sql += QStringLiteral(" WHERE \"isarId\" IN (SELECT \"isarId\" FROM \"%1\"%2%3)")
                   .arg(m_table, whereClause(), orderAndLimitClause(-1));
    SqliteStatement *statement = m_connection->statement(sql);
    if (!statement)
        return false;
    bindValues(*statement);
    return m_connection->run(*statement);
}

} // namespace lanmere
