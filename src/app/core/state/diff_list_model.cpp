#include "diff_list_model.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

#include <QHash>

namespace lanmere {

namespace {

using OccurrenceKey = std::pair<QString, int>;

// Keys ids by occurrence, so a repeated id still matches one row to one row.
std::vector<OccurrenceKey> occurrenceKeys(const QList<QString> &ids)
{
    QHash<QString, int> seen;
    seen.reserve(ids.size());
    std::vector<OccurrenceKey> keys;
    keys.reserve(ids.size());
    for (const QString &id : ids)
        keys.emplace_back(id, seen[id]++);
    return keys;
}

// Marks the members of one longest increasing subsequence of `sequence` (O(n log n)); those
// rows keep their place and every other retained row is moved.
std::vector<bool> longestIncreasingRun(const std::vector<int> &sequence)
{
    std::vector<int> tailIndex;                       // index in sequence of each run length's tail
    std::vector<int> previous(sequence.size(), -1);   // back links of the best run through i
    for (int i = 0; i < int(sequence.size()); ++i) {
        auto it = std::lower_bound(tailIndex.begin(), tailIndex.end(), sequence[i],
                                   [&](int index, int value) { return sequence[index] < value; });
        if (it != tailIndex.begin())
            previous[i] = *(it - 1);
        if (it == tailIndex.end())
            tailIndex.push_back(i);
        else
            *it = i;
    }
    std::vector<bool> member(sequence.size(), false);
    for (int i = tailIndex.empty() ? -1 : tailIndex.back(); i != -1; i = previous[i])
        member[i] = true;
    return member;
}

QList<int> qtRoles(const QList<int> &roleIndices)
{
    QList<int> roles;
    roles.reserve(roleIndices.size());
    for (int index : roleIndices)
        roles.append(DiffListModelBase::FirstRole + index);
    return roles;
}

std::vector<int> sourceRange(int first, int count)
{
    std::vector<int> sources(static_cast<std::size_t>(count));
    std::iota(sources.begin(), sources.end(), first);
    return sources;
}

} // namespace

DiffListModelBase::DiffListModelBase(QList<QByteArray> roleNames, QObject *parent)
    : QAbstractListModel(parent), m_roleNames(std::move(roleNames))
{
}

DiffListModelBase::~DiffListModelBase() = default;

// Measured with a list view drawing each change (bench_paged_list): in lists of 100 and 1,000
// rows moves stayed cheaper than a reset even with most rows moved; in 10,000 rows a reset
// caught up between about 500 and 1,000 moved rows.
int DiffListModelBase::movesBeforeReset(int rowCount)
{
    return std::min(rowCount, 512);
}

int DiffListModelBase::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

// A scroll reads every role of every row it shows: only what a list's index can get wrong
// is checked.
QVariant DiffListModelBase::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const int roleIndex = role - FirstRole;
    if (index.model() != this || index.column() != 0 || row < 0 || row >= m_ids.size() || roleIndex < 0
        || roleIndex >= roleCount())
        return {};
    return m_values[std::size_t(row)][roleIndex];
}

QHash<int, QByteArray> DiffListModelBase::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roleNames.size(); ++i)
        names.insert(FirstRole + i, m_roleNames[i]);
    return names;
}

int DiffListModelBase::rowOfId(const QString &id) const
{
    if (!m_rowOfIdValid) {
        m_rowOfId.clear();
        m_rowOfId.reserve(m_ids.size());
        for (int row = int(m_ids.size()) - 1; row >= 0; --row)
            m_rowOfId.insert(m_ids[row], row);
        m_rowOfIdValid = true;
    }
    return m_rowOfId.value(id, -1);
}

DiffListModelBase::Values DiffListModelBase::sourceValues(int source) const
{
    Values values = std::make_unique<QVariant[]>(std::size_t(roleCount()));
    for (int role = 0; role < roleCount(); ++role)
        values[role] = sourceValue(source, role);
    return values;
}

void DiffListModelBase::removeRowRun(int first, int count)
{
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    eraseItems(first, count);
    m_ids.remove(first, count);
    m_values.erase(m_values.begin() + first, m_values.begin() + first + count);
    m_rowOfIdValid = false;
    endRemoveRows();
}

void DiffListModelBase::moveRow(int from, int to)
{
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    moveItem(from, to);
    m_ids.move(from, to);
    const auto at = [this](int row) { return m_values.begin() + row; };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
    m_rowOfIdValid = false;
    endMoveRows();
}

void DiffListModelBase::insertRowRun(int row, const std::vector<int> &sources)
{
    const int count = int(sources.size());
    const bool atEnd = row == m_ids.size();
    beginInsertRows(QModelIndex(), row, row + count - 1);
    insertSourceItems(row, sources);
    m_ids.insert(row, count, QString());
    std::vector<Values> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_ids[row + i] = m_sourceIds[sources[std::size_t(i)]];
        values[std::size_t(i)] = sourceValues(sources[std::size_t(i)]);
    }
    m_values.insert(m_values.begin() + row, std::make_move_iterator(values.begin()),
                    std::make_move_iterator(values.end()));
    // Rows added at the end leave every other row where it was: a feed paged downwards
    // keeps its index of ids without building it again.
    if (atEnd && m_rowOfIdValid) {
        for (int i = row; i < row + count; ++i) {
            if (!m_rowOfId.contains(m_ids[i]))
                m_rowOfId.insert(m_ids[i], i);
        }
    } else {
        m_rowOfIdValid = false;
    }
    endInsertRows();
}

QList<int> DiffListModelBase::assignRow(int row, int source)
{
    Q_ASSERT(m_ids[row] == m_sourceIds[source]);
    QList<int> changed;
    if (isSameAsSource(row, source))
        return changed;
    QVariant *kept = m_values[std::size_t(row)].get();
    for (int role = 0; role < roleCount(); ++role) {
        QVariant value = sourceValue(source, role);
        if (kept[role] != value) {
            changed.append(role);
            kept[role] = std::move(value);
        }
    }
    assignSourceItem(row, source);
    return changed;
}

// Most updates add or remove one run of rows (a message in front, an older page at the end)
// or move one row (a chat with a new message goes to the top) with the ids around it in
// place: then that is the whole difference, found by comparing the two ends, without keying
// every row.
bool DiffListModelBase::applySingleRun(int offset, const QList<QString> &currentIds)
{
    const QList<QString> &targetIds = m_sourceIds;
    const qsizetype currentCount = currentIds.size();
    const qsizetype targetCount = targetIds.size();
    const qsizetype shorter = std::min(currentCount, targetCount);
    qsizetype prefix = 0;
    while (prefix < shorter && currentIds[prefix] == targetIds[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && currentIds[currentCount - 1 - suffix] == targetIds[targetCount - 1 - suffix])
        ++suffix;
    const int removedCount = int(currentCount - prefix - suffix);
    const int insertedCount = int(targetCount - prefix - suffix);
    const int first = int(prefix);
    std::vector<bool> retained(std::size_t(targetCount), true);
    if (removedCount > 0 && insertedCount > 0) {
        if (removedCount != insertedCount || removedCount < 2)
            return false;
        // One row moved across the span: it is at one end of the span before and at the
        // other end after, and the rows between shifted by one.
        const int last = first + removedCount - 1;
        const bool up = targetIds[first] == currentIds[last]
                        && std::equal(currentIds.begin() + first, currentIds.begin() + last, targetIds.begin() + first + 1);
        const bool down = !up && targetIds[last] == currentIds[first]
                          && std::equal(currentIds.begin() + first + 1, currentIds.begin() + last + 1,
                                        targetIds.begin() + first);
        if (!up && !down)
            return false;
        if (up)
            moveRow(offset + last, offset + first);
        else
            moveRow(offset + first, offset + last);
    } else if (removedCount > 0) {
        removeRowRun(offset + first, removedCount);
    } else if (insertedCount > 0) {
        insertRowRun(offset + first, sourceRange(first, insertedCount));
        std::fill(retained.begin() + first, retained.begin() + first + insertedCount, false);
    }
    emitChangedValues(offset, retained);
    return true;
}

void DiffListModelBase::applyDiff()
{
    applyDiffAt(0, int(m_ids.size()), true);
}

void DiffListModelBase::applyRangeDiff(int first, int count)
{
    applyDiffAt(first, count, false);
}

// `offset` is the row of the first of the `count` current rows; every index below counts
// from there.
void DiffListModelBase::applyDiffAt(int offset, int count, bool mayReset)
{
    const QList<QString> currentIds = m_ids.mid(offset, count);
    if (applySingleRun(offset, currentIds))
        return;
    const std::vector<OccurrenceKey> currentKeys = occurrenceKeys(currentIds);
    const std::vector<OccurrenceKey> targetKeys = occurrenceKeys(m_sourceIds);
    const int targetCount = int(targetKeys.size());

    QHash<OccurrenceKey, int> targetIndexOf;
    targetIndexOf.reserve(targetCount);
    for (int t = 0; t < targetCount; ++t)
        targetIndexOf.insert(targetKeys[t], t);

    // Rows that stay, as their target indices in current order.
    std::vector<int> order;
    std::vector<bool> retained(std::size_t(targetCount), false);
    std::vector<bool> removed(currentKeys.size(), false);
    for (int i = 0; i < int(currentKeys.size()); ++i) {
        auto it = targetIndexOf.constFind(currentKeys[i]);
        if (it == targetIndexOf.constEnd()) {
            removed[i] = true;
        } else {
            order.push_back(*it);
            retained[*it] = true;
        }
    }

    const std::vector<bool> inPlace = longestIncreasingRun(order);
    const int moves = int(std::count(inPlace.begin(), inPlace.end(), false));
    if (mayReset && moves > movesBeforeReset(int(order.size()))) {
        applyReset();
        return;
    }

    // Removals, back to front so earlier rows keep their numbers.
    for (int last = int(removed.size()) - 1; last >= 0;) {
        if (!removed[last]) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && removed[first - 1])
            --first;
        removeRowRun(offset + first, last - first + 1);
        last = first - 1;
    }

    // Moves: each displaced row goes right after its predecessor in the target order. Taken in
    // target order, the predecessor is always already placed, so the result is the target order.
    std::vector<bool> stays(std::size_t(targetCount), false);
    for (int i = 0; i < int(order.size()); ++i)
        stays[order[i]] = inPlace[i];
    int predecessor = -1;
    for (int t = 0; t < targetCount; ++t) {
        if (!retained[t])
            continue;
        if (!stays[t]) {
            const int from = int(std::find(order.begin(), order.end(), t) - order.begin());
            int to = 0;
            if (predecessor != -1) {
                const int after = int(std::find(order.begin(), order.end(), predecessor) - order.begin());
                to = from < after ? after : after + 1;
            }
            if (to != from) {
                moveRow(offset + from, offset + to);
                order.erase(order.begin() + from);
                order.insert(order.begin() + to, t);
            }
        }
        predecessor = t;
    }

    // Insertions, front to back: everything before a run is already in its final place.
    for (int t = 0; t < targetCount;) {
        if (retained[t]) {
            ++t;
            continue;
        }
        int end = t;
        while (end < targetCount && !retained[end])
            ++end;
        insertRowRun(offset + t, sourceRange(t, end - t));
        t = end;
    }

    emitChangedValues(offset, retained);
}

// The rows are in target order from `offset` on; `retained[t]` tells whether target row t
// was there before (a new row came with its values).
void DiffListModelBase::emitChangedValues(int offset, const std::vector<bool> &retained)
{
    std::vector<std::pair<int, QList<int>>> changes;
    for (int t = 0; t < int(retained.size()); ++t) {
        if (!retained[t])
            continue;
        QList<int> changed = assignRow(offset + t, t);
        if (!changed.isEmpty())
            changes.emplace_back(offset + t, std::move(changed));
    }
    emitChangedRows(changes);
}

// One signal per run of adjacent rows with the same changed roles; `changes` by row.
void DiffListModelBase::emitChangedRows(const std::vector<std::pair<int, QList<int>>> &changes)
{
    for (std::size_t i = 0; i < changes.size();) {
        std::size_t end = i + 1;
        while (end < changes.size() && changes[end].first == changes[end - 1].first + 1
               && changes[end].second == changes[i].second)
            ++end;
        Q_EMIT dataChanged(index(changes[i].first), index(changes[end - 1].first), qtRoles(changes[i].second));
        i = end;
    }
}

void DiffListModelBase::applyReset()
{
    beginResetModel();
    assignAllSourceItems();
    m_ids = m_sourceIds;
    m_values.clear();
    m_values.reserve(m_ids.size());
    for (int source = 0; source < m_ids.size(); ++source)
        m_values.push_back(sourceValues(source));
    m_rowOfIdValid = false;
    endResetModel();
}

int DiffListModelBase::applyKeyed(int row)
{
    std::vector<std::pair<int, int>> held; // row, source
    std::vector<int> fresh;
    QSet<QString> given;
    given.reserve(m_sourceIds.size());
    for (int source = 0; source < m_sourceIds.size(); ++source) {
        const QString &id = m_sourceIds[source];
        if (given.contains(id))
            continue;
        given.insert(id);
        const int at = rowOfId(id);
        if (at >= 0)
            held.emplace_back(at, source);
        else
            fresh.push_back(source);
    }
    std::sort(held.begin(), held.end());
    std::vector<std::pair<int, QList<int>>> changes;
    for (const auto &[at, source] : held) {
        QList<int> changed = assignRow(at, source);
        if (!changed.isEmpty())
            changes.emplace_back(at, std::move(changed));
    }
    emitChangedRows(changes);
    if (!fresh.empty())
        insertRowRun(row, fresh);
    return int(fresh.size());
}

void DiffListModelBase::applyRemoveIds(const QSet<QString> &ids)
{
    if (ids.isEmpty())
        return;
    for (int last = int(m_ids.size()) - 1; last >= 0;) {
        if (!ids.contains(m_ids[last])) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && ids.contains(m_ids[first - 1]))
            --first;
        removeRowRun(first, last - first + 1);
        last = first - 1;
    }
}

void DiffListModelBase::refreshRole(int roleIndex, const QSet<QString> &ids)
{
    if (!ids.isEmpty())
        refreshRolesOf({roleIndex}, &ids);
}

void DiffListModelBase::refreshRoleEverywhere(int roleIndex)
{
    refreshRolesOf({roleIndex}, nullptr);
}

void DiffListModelBase::refreshRolesEverywhere(const QList<int> &roleIndexes)
{
    refreshRolesOf(roleIndexes, nullptr);
}

void DiffListModelBase::refreshRolesOf(const QList<int> &roleIndexes, const QSet<QString> *ids)
{
    std::vector<std::pair<int, QList<int>>> changes;
    for (int row = 0; row < m_ids.size(); ++row) {
        if (ids && !ids->contains(m_ids[row]))
            continue;
        QList<int> changed;
        for (const int roleIndex : roleIndexes) {
            QVariant value = heldValue(row, roleIndex);
            QVariant &kept = m_values[std::size_t(row)][roleIndex];
            if (kept != value) {
                kept = std::move(value);
                changed.append(roleIndex);
            }
        }
        if (!changed.isEmpty())
            changes.emplace_back(row, std::move(changed));
    }
    emitChangedRows(changes);
}

void DiffListModelBase::scheduleApply()
{
    if (!m_scheduled.isActive())
        m_scheduled.start(Scheduler::Duration::zero(), [this] { applyScheduled(); });
}

void DiffListModelBase::cancelScheduledApply()
{
    m_scheduled.cancel();
}

bool DiffListModelBase::isApplyScheduled() const
{
    return m_scheduled.isActive();
}

void DiffListModelBase::applyScheduledNow()
{
    if (!isApplyScheduled())
        return;
    cancelScheduledApply();
    applyScheduled();
}

} // namespace lanmere
