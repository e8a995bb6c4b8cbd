#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QTest>
#include <QVariantList>

#include <algorithm>

namespace lanmere::testing {

// Follows a list model through its signals alone, reading only what each signal says changed
// (every role of inserted rows, the named roles of changed rows), so a missing or wrong signal
// leaves it behind the model. A row holds the values of the model's roles in role order.
class ModelMirror
{
public:
    explicit ModelMirror(QAbstractItemModel *model) : m_model(model)
    {
        m_roles = model->roleNames().keys();
        std::sort(m_roles.begin(), m_roles.end());
        m_rows = modelRows();
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_context, [this](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                m_rows.insert(row, readRow(row));
        });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_context, [this](const QModelIndex &, int first, int last) {
            m_rows.remove(first, last - first + 1);
        });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, &m_context,
                         [this](const QModelIndex &, int first, int last, const QModelIndex &, int destination) {
                             const QList<QVariantList> moved = m_rows.mid(first, last - first + 1);
                             m_rows.remove(first, moved.size());
                             const int to = destination > first ? destination - int(moved.size()) : destination;
                             for (int i = 0; i < moved.size(); ++i)
                                 m_rows.insert(to + i, moved[i]);
                             ++moves;
                         });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                             QVERIFY(!roles.isEmpty());
                             for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                                 for (int role : roles)
                                     m_rows[row][int(m_roles.indexOf(role))] = m_model->index(row, 0).data(role);
                             }
                         });
        QObject::connect(model, &QAbstractItemModel::modelReset, &m_context, [this] {
            m_rows = modelRows();
            ++resets;
        });
    }

    // What the signals told.
    const QList<QVariantList> &rows() const { return m_rows; }
    // What the model holds now, read row by row.
    QList<QVariantList> modelRows() const
    {
        QList<QVariantList> rows;
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows.append(readRow(row));
        return rows;
    }

    int moves = 0;
    int resets = 0;

private:
    QVariantList readRow(int row) const
    {
        QVariantList values;
        for (int role : m_roles)
            values.append(m_model->index(row, 0).data(role));
        return values;
    }

    QObject m_context; // ends the connections with the mirror
    QAbstractItemModel *m_model;
    QList<int> m_roles;
    QList<QVariantList> m_rows;
};

} // namespace lanmere::testing
