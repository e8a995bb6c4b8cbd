#include "diff_list_model.h"

#include <algorithm>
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

} // namespace

DiffListModelBase::DiffListModelBase(QList<QByteArray> roleNames, QObject *parent)
    : QAbstractListModel(parent), m_roleNames(std::move(roleNames))
{
}

DiffListModelBase::~DiffListModelBase() = default;

int DiffListModelBase::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : itemCount();
}

QVariant DiffListModelBase::data(const QModelIndex &index, int role) const
{
    const int roleIndex = role - FirstRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || roleIndex < 0 || roleIndex >= m_roleNames.size())
        return {};
    return roleValue(index.row(), roleIndex);
}

QHash<int, QByteArray> DiffListModelBase::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roleNames.size(); ++i)
        names.insert(FirstRole + i, m_roleNames[i]);
    return names;
}

// Most updates add or remove one run of rows (a message in front, an older page at the end)
// with the ids around it in place: then that run is the whole difference, found by comparing
// the two ends, without keying every row.
bool DiffListModelBase::applySingleRun(int offset, const QList<QString> &currentIds, const QList<QString> &targetIds)
{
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
    if (removedCount > 0 && insertedCount > 0)
        return false;
    const int first = int(prefix);
    if (removedCount > 0) {
        beginRemoveRows(QModelIndex(), offset + first, offset + first + removedCount - 1);
        eraseItems(offset + first, removedCount);
        endRemoveRows();
    } else if (insertedCount > 0) {
        beginInsertRows(QModelIndex(), offset + first, offset + first + insertedCount - 1);
        insertTargetItems(offset + first, first, insertedCount);
        endInsertRows();
    }
    std::vector<bool> retained(targetCount, true);
    std::fill(retained.begin() + first, retained.begin() + first + insertedCount, false);
    emitChangedValues(offset, retained);
    return true;
}

void DiffListModelBase::applyDiff(const QList<QString> &currentIds, const QList<QString> &targetIds)
{
    applyDiffAt(0, currentIds, targetIds, true);
}

void DiffListModelBase::applyRangeDiff(int first, const QList<QString> &currentIds, const QList<QString> &targetIds)
{
    applyDiffAt(first, currentIds, targetIds, false);
}

// `offset` is the row of the first current id; every index below counts from there.
void DiffListModelBase::applyDiffAt(int offset, const QList<QString> &currentIds, const QList<QString> &targetIds,
                                    bool mayReset)
{
    if (applySingleRun(offset, currentIds, targetIds))
        return;
    const std::vector<OccurrenceKey> currentKeys = occurrenceKeys(currentIds);
    const std::vector<OccurrenceKey> targetKeys = occurrenceKeys(targetIds);
    const int targetCount = int(targetKeys.size());

    QHash<OccurrenceKey, int> targetIndexOf;
    targetIndexOf.reserve(targetCount);
    for (int t = 0; t < targetCount; ++t)
        targetIndexOf.insert(targetKeys[t], t);

    // Rows that stay, as their target indices in current order.
    std::vector<int> order;
    std::vector<bool> retained(targetCount, false);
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
    if (mayReset && moves > MovesBeforeReset && moves * 2 > int(order.size())) {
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
        beginRemoveRows(QModelIndex(), offset + first, offset + last);
        eraseItems(offset + first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }

    // Moves: each displaced row goes right after its predecessor in the target order. Taken in
    // target order, the predecessor is always already placed, so the result is the target order.
    std::vector<bool> stays(targetCount, false);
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
                beginMoveRows(QModelIndex(), offset + from, offset + from, QModelIndex(),
                              offset + (to > from ? to + 1 : to));
                moveItem(offset + from, offset + to);
                order.erase(order.begin() + from);
                order.insert(order.begin() + to, t);
                endMoveRows();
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
        beginInsertRows(QModelIndex(), offset + t, offset + end - 1);
        insertTargetItems(offset + t, t, end - t);
        endInsertRows();
        t = end;
    }

    emitChangedValues(offset, retained);
}

// Changed values, one signal per run of rows with the same changed roles. The rows are in
// target order from `offset` on; `retained[t]` tells whether target row t was there before.
void DiffListModelBase::emitChangedValues(int offset, const std::vector<bool> &retained)
{
    const int targetCount = int(retained.size());
    int runFirst = -1;
    QList<int> runRoles;
    auto flush = [&](int runLast) {
        if (runFirst != -1 && !runRoles.isEmpty())
            Q_EMIT dataChanged(index(offset + runFirst), index(offset + runLast), qtRoles(runRoles));
        runFirst = -1;
        runRoles.clear();
    };
    for (int t = 0; t < targetCount; ++t) {
        QList<int> changed = retained[t] ? assignTargetItem(offset + t, t) : QList<int>();
        if (changed.isEmpty() || changed != runRoles)
            flush(t - 1);
        if (!changed.isEmpty() && runFirst == -1) {
            runFirst = t;
            runRoles = std::move(changed);
        }
    }
    flush(targetCount - 1);
}

void DiffListModelBase::applyReset()
{
    beginResetModel();
    assignAllTargetItems();
    endResetModel();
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

} // namespace lanmere
