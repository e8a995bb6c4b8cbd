#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/services/storage/models/query_core.h"

namespace lanmere {

class StoreConnection;

// What every collection query offers; each collection adds its named conditions and sorts.
// Failures (a broken file, an interrupted statement) give no rows and mark a surrounding write
// transaction for rollback.
template <typename Model, typename Derived>
class CollectionQuery
{
public:
    Derived &limit(int count)
    {
        m_core.setLimit(count);
        return static_cast<Derived &>(*this);
    }

    // Reads the table in its stored order and sorts what matches, instead of walking the sort's
    // index. The rows' keys are hashes, so an index walk reads the table's pages in random
    // order: for a condition only a check of every row answers (a text search), reading them
    // in order is several times faster.
    Derived &inStoredOrder()
    {
        m_core.setStoredOrder();
        return static_cast<Derived &>(*this);
    }

    QList<Model> findAll() const;
    std::optional<Model> findFirst() const;
    // Deletes every row the query selects (honouring sorts and limit); false on failure.
    bool deleteAll() const;

protected:
    explicit CollectionQuery(StoreConnection *connection);

    Derived &condition(const char *sql, std::vector<QueryCore::Value> values = {})
    {
        m_core.addCondition(sql, std::move(values));
        return static_cast<Derived &>(*this);
    }
    Derived &order(const char *sql)
    {
        m_core.addOrder(sql);
        return static_cast<Derived &>(*this);
    }

private:
    static QString selectList();

    QueryCore m_core;
};

// One collection of an open store: a light handle, valid while the store is open. Writes
// replace the row with the same key (fastHash of the id); a write outside Isar::writeTxn runs
// in a transaction of its own.
template <typename Model, typename Query>
class Collection
{
public:
    explicit Collection(StoreConnection *connection) : m_connection(connection) {}

    bool put(const Model &model);
    bool putAll(const QList<Model> &models);
    // Index clauses (where) and filter conditions (filter) run the same way here: every
    // condition uses an index where the collection has one.
    Query where() const { return Query(m_connection); }
    Query filter() const { return Query(m_connection); }
    bool clear();

    // The statements that create the collection's table and indexes.
    static QStringList schema();

private:
    StoreConnection *m_connection;
};

} // namespace lanmere
