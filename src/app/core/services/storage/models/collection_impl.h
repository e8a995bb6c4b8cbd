/*
 * Turns calls on a collection into SQL and the rows found back into models. Reads go through
 * QueryCore, which passes rows to a callback that has the column table build the model; puts and
 * clears go straight to the connection. The select list, the insert and the create statement all
 * come from that same column table, so a change of columns reaches them together.
 */
#pragma once

// Definitions of the collection templates. Included only by a collection's own source, which
// defines storeTableFor<Model>() and storeIndexesFor<Model>() and then instantiates both
// templates for its model.

#include "core/services/storage/models/collection.h"
#include "core/services/storage/models/column_mapping.h"
#include "core/services/storage/sqlite_statement.h"
#include "core/services/storage/store_connection.h"

namespace lanmere {

// The return type is deduced, so a model's specialisation must be defined before the templates are
// instantiated for that model.
template <typename Model>
const auto &storeTableFor();
template <typename Model>
QStringList storeIndexesFor();

template <typename Model, typename Derived>
CollectionQuery<Model, Derived>::CollectionQuery(StoreConnection *connection)
    : m_core(connection, storeTableFor<Model>().name(), selectList())
{
}

template <typename Model, typename Derived>
QString CollectionQuery<Model, Derived>::selectList()
{
    // Each model's instantiation has its own static list, built when its first query is made.
    static const QString list = storeTableFor<Model>().selectList();
    return list;
}

template <typename Model, typename Derived>
QList<Model> CollectionQuery<Model, Derived>::findAll() const
{
    QList<Model> rows;
    const bool ok = m_core.select([&rows](const SqliteStatement &row) { rows.append(storeTableFor<Model>().readRow(row)); });
    // A read can fail after some rows have arrived; they are dropped so that a partial list is not
    // taken for the whole result.
    if (!ok)
        rows.clear();
    return rows;
}

template <typename Model, typename Derived>
std::optional<Model> CollectionQuery<Model, Derived>::findFirst() const
{
    std::optional<Model> row;
    const bool ok = m_core.select([&row](const SqliteStatement &found) { row = storeTableFor<Model>().readRow(found); }, 1);
    if (!ok)
        return std::nullopt;
    return row;
}

template <typename Model, typename Derived>
bool CollectionQuery<Model, Derived>::deleteAll() const
{
    return m_core.remove();
}

template <typename Model, typename Query>
bool Collection<Model, Query>::put(const Model &model)
{
    return putAll(QList<Model>{model});
}

template <typename Model, typename Query>
bool Collection<Model, Query>::putAll(const QList<Model> &models)
{
    // Nothing to write counts as success and starts no transaction.
    if (models.isEmpty())
        return true;
    const auto &table = storeTableFor<Model>();
    static const QString insertSql = table.insertSql();
    // The body returns nothing: a failure inside only ends it early, and the caller's answer is
    // the result of inTransaction().
    return m_connection->inTransaction([&] {
        SqliteStatement *statement = m_connection->statement(insertSql);
        if (!statement)
            return;
        for (const Model &model : models) {
            table.bindRow(*statement, model);
            // The writes land together or not at all, so if the third of five models fails, the
            // last two are not tried.
            if (!m_connection->run(*statement))
                break;
        }
    });
}

template <typename Model, typename Query>
bool Collection<Model, Query>::clear()
{
    // Removes rows only; the table and its indexes stay for later writes.
    return m_connection->execute(QStringLiteral("DELETE FROM \"%1\"").arg(storeTableFor<Model>().name()));
}

template <typename Model, typename Query>
QStringList Collection<Model, Query>::schema()
{
    // The table comes first, as SQLite cannot create an index on a table that does not exist yet.
    QStringList statements{storeTableFor<Model>().createSql()};
    statements += storeIndexesFor<Model>();
    return statements;
}

} // namespace lanmere
