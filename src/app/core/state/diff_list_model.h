#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>

#include "core/utils/scheduler.h"

namespace lanmere {

// A long-lived list model that reaches its view by the smallest signals. Rows are identified
// by stable ids and change in two ways:
// - a snapshot: the whole new list (setItems, scheduleUpdate, replaceRange), applied as the
//   difference: rows removed, moved and inserted by id, dataChanged on the changed roles;
// - keyed operations: upsert, removeIds, appendPage and prependPage change only the rows
//   they name, without comparing the rest of the list.
//
// Every role's value of every row is kept beside the row, computed once when the row arrives
// or changes: a scroll only reads them, and a change compares the new values with the kept
// ones and signals the roles that differ. A reset happens only when asked or when a reorder
// costs the view more as moves than as one reset.
class DiffListModelBase : public QAbstractListModel
{
    Q_OBJECT
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Roles are numbered from here in declaration order.
    static constexpr int FirstRole = Qt::UserRole + 1;
    // The most rows a snapshot moves one by one in a list of `rowCount` rows; more become
    // one reset.
    static int movesBeforeReset(int rowCount);

    // The row holding `id` (the first, should the id repeat), or -1.
    int rowOfId(const QString &id) const;

protected:
    DiffListModelBase(QList<QByteArray> roleNames, QObject *parent);
    ~DiffListModelBase() override;

    // The item storage, as the item template keeps it. `source` indices count in the list
    // being applied, whose ids setSource() gave.
    virtual void eraseItems(int first, int count) = 0;
    virtual void moveItem(int from, int to) = 0;
    // `sources` in increasing order.
    virtual void insertSourceItems(int row, const std::vector<int> &sources) = 0;
    // Whether the held item is the same as the source item (then it is kept as it is).
    virtual bool isSameAsSource(int row, int source) const = 0;
    virtual void assignSourceItem(int row, int source) = 0;
    virtual void assignAllSourceItems() = 0;
    virtual QVariant heldValue(int row, int roleIndex) const = 0;
    virtual QVariant sourceValue(int source, int roleIndex) const = 0;
    virtual void applyScheduled() = 0;

    const QList<QString> &heldIds() const { return m_ids; }
    void setSourceIds(QList<QString> ids) { m_sourceIds = std::move(ids); }
    const QList<QString> &sourceIds() const { return m_sourceIds; }

    // The rows become the source list.
    void applyDiff();
    // The rows [first, first + count) become the source list, the rows around them
    // untouched; never a reset.
    void applyRangeDiff(int first, int count);
    void applyReset();
    // The source rows by id: held ones change in place, the others are inserted at `row`
    // in their order (an id given twice counts once). Returns how many were inserted.
    int applyKeyed(int row);
    void applyRemoveIds(const QSet<QString> &ids);

    // The value of one role computed again for the rows holding `ids` (or every row), as
    // for a role that reads something besides the item; dataChanged where it changed.
    void refreshRole(int roleIndex, const QSet<QString> &ids);
    void refreshRoleEverywhere(int roleIndex);
    // Several roles at once: a row where more than one changed hears of it in one signal.
    void refreshRolesEverywhere(const QList<int> &roleIndexes);

    void scheduleApply();
    void cancelScheduledApply();
    bool isApplyScheduled() const;
    // Applies a scheduled update now, so a keyed operation changes the newest rows.
    void applyScheduledNow();

private:
    using Values = std::unique_ptr<QVariant[]>;

    void applyDiffAt(int offset, int count, bool mayReset);
    bool applySingleRun(int offset, const QList<QString> &currentIds);
    void emitChangedValues(int offset, const std::vector<bool> &retained);
    void emitChangedRows(const std::vector<std::pair<int, QList<int>>> &changes);
    // `ids` null: every row.
    void refreshRolesOf(const QList<int> &roleIndexes, const QSet<QString> *ids);

    // The rows' storage and signals, each kept in step with the ids and values.
    void removeRowRun(int first, int count);
    void moveRow(int from, int to);
    void insertRowRun(int row, const std::vector<int> &sources);
    // Replaces the row with the source item; the indices of the roles whose values changed.
    QList<int> assignRow(int row, int source);
    Values sourceValues(int source) const;

    int roleCount() const { return int(m_roleNames.size()); }

    QList<QByteArray> m_roleNames;
    QList<QString> m_ids;
    std::vector<Values> m_values;
    QList<QString> m_sourceIds;
    mutable QHash<QString, int> m_rowOfId; // built on demand, dropped when rows come, go or move
    mutable bool m_rowOfIdValid = true;
    SingleTimer m_scheduled;
};

// The list model over items of one type: `idOf` gives an item's stable id, and each role's
// value is computed from the item.
template<typename Item, typename Base = DiffListModelBase>
class BasicDiffListModel : public Base
{
    static_assert(std::is_base_of_v<DiffListModelBase, Base>);

public:
    struct Role
    {
        QByteArray name;
        std::function<QVariant(const Item &)> value;
    };
    using IdOf = std::function<QString(const Item &)>;

    BasicDiffListModel(IdOf idOf, QList<Role> roles, QObject *parent = nullptr)
        : Base(namesOf(roles), parent), m_idOf(std::move(idOf)), m_roles(std::move(roles))
    {
    }

    const QList<Item> &items() const { return m_items; }

    // Applies the difference now; a scheduled update is dropped as older.
    void setItems(QList<Item> items)
    {
        dropScheduled();
        withSource(std::move(items), [this] { this->applyDiff(); });
    }

    // Coalesces updates: only the last list given before the next event-loop pass is applied.
    void scheduleUpdate(QList<Item> items)
    {
        m_pending = std::move(items);
        this->scheduleApply();
    }
    bool hasScheduledUpdate() const { return this->isApplyScheduled(); }

    // Replaces the rows [first, first + count) by `items` through the difference of that
    // range alone, for a caller that knows every other row stays as it is: a small change to
    // a long list costs what the change does. A scheduled update is dropped as older.
    void replaceRange(int first, int count, QList<Item> items)
    {
        Q_ASSERT(first >= 0 && count >= 0 && first + count <= m_items.size());
        dropScheduled();
        withSource(std::move(items), [this, first, count] { this->applyRangeDiff(first, count); });
    }

    void resetItems(QList<Item> items)
    {
        dropScheduled();
        withSource(std::move(items), [this] { this->applyReset(); });
    }

    // The keyed operations apply a scheduled update first, then change only the rows they
    // name. A held row given again changes in place (dataChanged on the roles that changed,
    // none when nothing did); an id given twice counts once, its first time.

    // Rows not held are added at the end.
    void upsert(QList<Item> items) { appendPage(std::move(items)); }
    // The next page of a feed, below the rows held; returns how many rows it added.
    int appendPage(QList<Item> items) { return keyed(std::move(items), true); }
    // A newer page above the rows held: one insert before them, so a view keeps the row it
    // shows where it is. Returns how many rows it added.
    int prependPage(QList<Item> items) { return keyed(std::move(items), false); }
    void removeIds(const QList<QString> &ids)
    {
        this->applyScheduledNow();
        this->applyRemoveIds(QSet<QString>(ids.begin(), ids.end()));
    }

protected:
    QString idOf(const Item &item) const { return m_idOf(item); }

    void eraseItems(int first, int count) final { m_items.remove(first, count); }
    void moveItem(int from, int to) final { m_items.move(from, to); }
    void insertSourceItems(int row, const std::vector<int> &sources) final
    {
        const int count = int(sources.size());
        if (row == m_items.size()) {
            // A first fill takes the whole list over without copying an item.
            if (m_items.isEmpty() && count == m_source.size()) {
                m_items = m_source;
                return;
            }
            m_items.reserve(m_items.size() + count);
            for (int source : sources)
                m_items.append(m_source[source]);
            return;
        }
        // The front has room kept free for this, as the end has.
        if (row == 0) {
            for (auto source = sources.rbegin(); source != sources.rend(); ++source)
                m_items.prepend(m_source[*source]);
            return;
        }
        // One rebuild per run of new rows keeps a large insert linear.
        QList<Item> merged;
        merged.reserve(m_items.size() + count);
        for (int i = 0; i < row; ++i)
            merged.append(std::move(m_items[i]));
        for (int source : sources)
            merged.append(m_source[source]);
        for (int i = row; i < m_items.size(); ++i)
            merged.append(std::move(m_items[i]));
        m_items = std::move(merged);
    }
    bool isSameAsSource(int row, int source) const final
    {
        if constexpr (requires(const Item &value) { bool(value == value); })
            return m_items[row] == m_source[source];
        else
            return false;
    }
    void assignSourceItem(int row, int source) final { m_items[row] = m_source[source]; }
    void assignAllSourceItems() final { m_items = m_source; }
    QVariant heldValue(int row, int roleIndex) const final { return m_roles[roleIndex].value(m_items[row]); }
    QVariant sourceValue(int source, int roleIndex) const final { return m_roles[roleIndex].value(m_source[source]); }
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

    void dropScheduled()
    {
        this->cancelScheduledApply();
        m_pending.reset();
    }

    // Runs `apply` with `items` as the source list.
    template<typename Apply>
    auto withSource(QList<Item> items, Apply apply)
    {
        m_source = std::move(items);
        QList<QString> ids;
        ids.reserve(m_source.size());
        for (const Item &item : std::as_const(m_source))
            ids.append(m_idOf(item));
        this->setSourceIds(std::move(ids));
        struct Clear
        {
            BasicDiffListModel *model;
            ~Clear()
            {
                model->m_source.clear();
                model->setSourceIds({});
            }
        } clear{this};
        return apply();
    }

    int keyed(QList<Item> items, bool atEnd)
    {
        this->applyScheduledNow();
        return withSource(std::move(items), [this, atEnd] { return this->applyKeyed(atEnd ? int(m_items.size()) : 0); });
    }

    IdOf m_idOf;
    QList<Role> m_roles;
    QList<Item> m_items;
    QList<Item> m_source;
    std::optional<QList<Item>> m_pending;
};

template<typename Item>
class DiffListModel : public BasicDiffListModel<Item>
{
public:
    using BasicDiffListModel<Item>::BasicDiffListModel;
};

} // namespace lanmere
