#pragma once

#include <QAbstractItemModel>
#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

#include "features/chat/providers/timeline_row.h"

namespace lanmere::testing {

// A field of a timeline row's typed value, by name; invalid for a name the row lacks.
inline QVariant rowField(const QVariant &row, const char *name)
{
    const QMetaObject &meta = TimelineRow::staticMetaObject;
    const int at = meta.indexOfProperty(name);
    if (at < 0 || row.metaType() != QMetaType::fromType<TimelineRow>())
        return QVariant();
    return meta.property(at).readOnGadget(row.constData());
}

// The typed value of a model's row.
inline QVariant rowValue(const QAbstractItemModel &model, int row)
{
    return model.data(model.index(row, 0), model.roleNames().key("row"));
}

inline QVariant rowField(const QAbstractItemModel &model, int row, const char *name)
{
    return rowField(rowValue(model, row), name);
}

// The names of the fields whose values differ between two rows' typed values, sorted.
inline QStringList differingFields(const QVariant &before, const QVariant &after)
{
    QStringList names;
    const QMetaObject &meta = TimelineRow::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const char *name = meta.property(i).name();
        if (rowField(before, name) != rowField(after, name))
            names.append(QString::fromLatin1(name));
    }
    names.sort();
    return names;
}

} // namespace lanmere::testing
