#pragma once

#include <memory>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include "core/services/storage/isar.h"
#include "core/services/storage/store_connection.h"

namespace lanmere::testing {

// Runs fixed SQL on a store's own connection, for tests that plant rows no writer would make.
inline bool runSql(Isar &isar, const QString &sql)
{
    return isar.connection().execute(sql);
}

inline QVariant scalar(Isar &isar, const QString &sql)
{
    QSqlQuery query(isar.connection().database());
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0);
}

// A store in a fresh temporary folder.
struct TempStore
{
    QTemporaryDir dir;
    std::unique_ptr<Isar> isar;

    TempStore()
    {
        if (dir.isValid())
            isar = Isar::open(dir.path());
    }
};

} // namespace lanmere::testing
