#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QList>

#include "core/utils/scheduler.h"

namespace lanmere {

// A long-lived list model that moves to a new list by applying the difference: rows removed,
// moved and inserted by their stable ids, and dataChanged on only the roles whose values
// changed. A reset happens only when asked or when the reorder is too large to animate.
class DiffListModelBase : public QAbstractListModel
{
    Q_OBJECT
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Roles are numbered from here in declaration order.
    static constexpr int FirstRole = Qt::UserRole + 1;
    // Above this many moved rows (and half the list) the update becomes one reset.
    static constexpr int MovesBeforeReset = 64;

protected:
    DiffListModelBase(QList<QByteArray> roleNames, QObject *parent);
    ~DiffListModelBase() override;

    // The subclass's storage, as the diff drives it. `target` indices refer to the list
    // being applied.
    virtual int itemCount() const = 0;
    virtual QVariant roleValue(int row, int roleIndex) const = 0;
    virtual void eraseItems(int first, int count) = 0;
    virtual void moveItem(int from, int to) = 0;
    virtual void insertTargetItems(int row, int targetFirst, int count) = 0;
    // Replaces the row with the target item and gives the indices of the roles that changed.
    virtual QList<int> assignTargetItem(int row, int target) = 0;
    virtual void assignAllTargetItems() = 0;
    virtual void applyScheduled() = 0;

    // Moves the rows from `currentIds` to `targetIds` (ids may repeat; the n-th occurrence
    // of an id matches the n-th).
    void applyDiff(const QList<QString> &currentIds, const QList<QString> &targetIds);
    // The same for the rows from `first` on that `currentIds` names, the rows around them
    // untouched; never a reset.
    void applyRangeDiff(int first, const QList<QString> &currentIds, const QList<QString> &targetIds);
    void applyReset();
    void scheduleApply();
    void cancelScheduledApply();
    bool isApplyScheduled() const;

private:
    void applyDiffAt(int offset, const QList<QString> &currentIds, const QList<QString> &targetIds, bool mayReset);
    bool applySingleRun(int offset, const QList<QString> &currentIds, const QList<QString> &targetIds);
    void emitChangedValues(int offset, const std::vector<bool> &retained);

    QList<QByteArray> m_roleNames;
    SingleTimer m_scheduled;
};

template<typename Item>
class DiffListModel : public DiffListModelBase
{
public:
    struct Role
    {
        QByteArray name;
        std::function<QVariant(const Item &)> value;
    };
    using IdOf = std::function<QString(const Item &)>;

    DiffListModel(IdOf idOf, QList<Role> roles, QObject *parent = nullptr)
        : DiffListModelBase(namesOf(roles), parent), m_idOf(std::move(idOf)), m_roles(std::move(roles))
    {
    }

    const QList<Item> &items() const { return m_items; }

    // Applies the difference now; a scheduled update is dropped as older.
    void setItems(QList<Item> items)
    {
        cancelScheduledApply();
        m_pending.reset();
        m_target = std::move(items);
        applyDiff(idsOf(m_items, 0, m_items.size()), idsOf(m_target, 0, m_target.size()));
        m_target.clear();
    }

    // Coalesces updates: only the last list given before the next event-loop pass is applied.
    void scheduleUpdate(QList<Item> items)
    {
        m_pending = std::move(items);
        scheduleApply();
    }
    bool hasScheduledUpdate() const { return isApplyScheduled(); }

    // Replaces the rows [first, first + count) by `items` through the difference of that
    // range alone, for a caller that knows every other row stays as it is: a small change to
    // a long list costs what the change does. A scheduled update is dropped as older.
    void replaceRange(int first, int count, QList<Item> items)
    {
        Q_ASSERT(first >= 0 && count >= 0 && first + count <= m_items.size());
        cancelScheduledApply();
        m_pending.reset();
        m_target = std::move(items);
        applyRangeDiff(first, idsOf(m_items, first, count), idsOf(m_target, 0, m_target.size()));
        m_target.clear();
    }

    void resetItems(QList<Item> items)
    {
        cancelScheduledApply();
        m_pending.reset();
        m_target = std::move(items);
        applyReset();
        m_target.clear();
    }

protected:
    int itemCount() const override { return int(m_items.size()); }
    QVariant roleValue(int row, int roleIndex) const override { return m_roles[roleIndex].value(m_items[row]); }
    void eraseItems(int first, int count) override { m_items.remove(first, count); }
    void moveItem(int from, int to) override { m_items.move(from, to); }
    void insertTargetItems(int row, int targetFirst, int count) override
    {
        if (row == m_items.size()) {
            // A first fill takes the whole list over without copying an item.
            if (m_items.isEmpty() && targetFirst == 0 && count == m_target.size()) {
                m_items = m_target;
                return;
            }
            m_items.reserve(m_items.size() + count);
            for (int i = 0; i < count; ++i)
                m_items.append(m_target[targetFirst + i]);
            return;
        }
        // The front has room kept free for this, as the end has.
        if (row == 0) {
            for (int i = count - 1; i >= 0; --i)
                m_items.prepend(m_target[targetFirst + i]);
            return;
        }
        // One rebuild per run of new rows keeps a large insert linear.
        QList<Item> merged;
        merged.reserve(m_items.size() + count);
        for (int i = 0; i < row; ++i)
            merged.append(std::move(m_items[i]));
        for (int i = 0; i < count; ++i)
            merged.append(m_target[targetFirst + i]);
        for (int i = row; i < m_items.size(); ++i)
            merged.append(std::move(m_items[i]));
        m_items = std::move(merged);
    }
    QList<int> assignTargetItem(int row, int target) override
    {
        QList<int> changed;
        Item &current = m_items[row];
        const Item &next = m_target[target];
        Q_ASSERT(m_idOf(current) == m_idOf(next));
        if constexpr (requires(const Item &value) { bool(value == value); }) {
            if (current == next)
                return changed;
        }
        for (int role = 0; role < m_roles.size(); ++role) {
            if (m_roles[role].value(current) != m_roles[role].value(next))
                changed.append(role);
        }
        current = next;
        return changed;
    }
    void assignAllTargetItems() override { m_items = m_target; }
    void applyScheduled() override
    {
        if (m_pending) {
            QList<Item> items = std::move(*m_pending);
            m_pending.reset();
            setItems(std::move(items));
        }
    }

private:
    static QList<QByteArray> namesOf(const QList<Role> &roles)
    {
        QList<QByteArray> names;
        for (const Role &role : roles)
            names.append(role.name);
        return names;
    }

    QList<QString> idsOf(const QList<Item> &items, qsizetype first, qsizetype count) const
    {
        QList<QString> ids;
        ids.reserve(count);
        for (qsizetype i = first; i < first + count; ++i)
            ids.append(m_idOf(items[i]));
        return ids;
    }

    IdOf m_idOf;
    QList<Role> m_roles;
    QList<Item> m_items;
    QList<Item> m_target;
    std::optional<QList<Item>> m_pending;
};

} // namespace lanmere
