/*
 * Places cards of differing heights in columns, a new card going to the column that is shortest at
 * its turn. Changes of rows, settings and card heights lead to scheduleLayout, which folds them
 * into one queued pass of layoutNow. The model gives the order and the ids, add registers the
 * cards under those ids, and a row without a card is passed over until one arrives. The column
 * chosen for an id is remembered, so a card does not jump sideways when heights change.
 */
#include "features/moments/pages/moments_page/masonry_layout.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace lanmere {

void MasonryLayout::setModel(QAbstractItemModel *model)
{
    if (m_model == model)
        return;
    for (const QMetaObject::Connection &connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    m_model = model;
    if (m_model) {
        const auto changed = [this] { scheduleLayout(); };
        m_modelConnections = {
            connect(m_model, &QAbstractItemModel::rowsInserted, this, changed),
            connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed),
            connect(m_model, &QAbstractItemModel::rowsMoved, this, changed),
            connect(m_model, &QAbstractItemModel::modelReset, this, changed),
            connect(m_model, &QAbstractItemModel::layoutChanged, this, changed),
        };
    }
    // Role numbers belong to a model, so the role is looked up again once the new model is in
    // place.
    resolveRole();
    Q_EMIT modelChanged();
    scheduleLayout();
}

void MasonryLayout::setIdRole(const QString &role)
{
    if (m_idRole == role)
        return;
    m_idRole = role;
    resolveRole();
    Q_EMIT modelChanged();
    scheduleLayout();
}

void MasonryLayout::resolveRole()
{
    // -1 stands for no model or no role of that name; layoutNow then places nothing and the
    // content height becomes 0.
    m_role = m_model ? m_model->roleNames().key(m_idRole.toUtf8(), -1) : -1;
}

void MasonryLayout::setColumns(int columns)
{
    // At least one column, since columnWidth divides by the count and layoutNow needs a column to
    // choose.
    columns = std::max(columns, 1);
    if (m_columns == columns)
        return;
    m_columns = columns;
    // Remembered columns may not exist under the new count: index 2 of three columns would lie
    // outside the vectors of a two-column pass.
    m_columnOf.clear();
    Q_EMIT geometryChanged();
    scheduleLayout();
}

void MasonryLayout::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(m_spacing, spacing))
        return;
    m_spacing = spacing;
    Q_EMIT geometryChanged();
    scheduleLayout();
}

void MasonryLayout::setWidth(qreal width)
{
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    Q_EMIT geometryChanged();
    scheduleLayout();
}

qreal MasonryLayout::columnWidth() const
{
    // A width of 360 with spacing 8 and 2 columns gives 176 each; the lower bound of 0 covers a
    // width smaller than the gaps.
    return std::max<qreal>(0, (m_width - m_spacing * (m_columns - 1)) / m_columns);
}

void MasonryLayout::add(const QString &id, QQuickItem *card)
{
    if (!card)
        return;
    m_cards.insert(id, card);
    ++m_registrations;
    // Unique connections let the same card be added again without its signals arriving twice.
    connect(card, &QQuickItem::heightChanged, this, &MasonryLayout::scheduleLayout, Qt::UniqueConnection);
    connect(card, &QObject::destroyed, this, &MasonryLayout::forgetDestroyed, Qt::UniqueConnection);
    Q_EMIT registrationsChanged();
    scheduleLayout();
}

void MasonryLayout::forgetDestroyed()
{
    // By the time a card signals its end, its guard already reads null.
    m_cards.removeIf([](const auto &entry) { return entry.value().isNull(); });
    scheduleLayout();
}

void MasonryLayout::scheduleLayout()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    // Queued, so that a burst of changes within one turn of the event loop costs a single pass.
    QMetaObject::invokeMethod(this, &MasonryLayout::layoutNow, Qt::QueuedConnection);
}

void MasonryLayout::forgetRemoved()
{
    if (!m_model || m_role < 0)
        return;
    QSet<QString> held;
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row)
        held.insert(m_model->index(row, 0).data(m_role).toString());
    // An id that has left the model loses its column, and should it come back it is placed afresh.
    m_columnOf.removeIf([&](const auto &entry) { return !held.contains(entry.key()); });
}

void MasonryLayout::layoutNow()
{
    // Lowered before the work, so a change set off by this very pass can schedule the next one.
    m_scheduled = false;
    forgetRemoved();
    std::vector<qreal> bottoms(std::size_t(m_columns), 0);
    std::vector<bool> used(std::size_t(m_columns), false);
    const qreal width = columnWidth();
    const int rows = m_model && m_role >= 0 ? m_model->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const QString id = m_model->index(row, 0).data(m_role).toString();
        QQuickItem *card = m_cards.value(id);
        if (!card)
            continue;
        auto column = m_columnOf.constFind(id);
        if (column == m_columnOf.cend()) {
            // On a tie the leftmost wins: bottoms of 120, 90 and 90 give column 1.
            const auto shortest = std::min_element(bottoms.cbegin(), bottoms.cend());
            column = m_columnOf.insert(id, int(shortest - bottoms.cbegin()));
        }
        const auto c = std::size_t(*column);
        // Spacing goes only between cards. The separate mark is needed because a bottom of 0 may
        // also come from a card of height 0.
        const qreal y = used[c] ? bottoms[c] + m_spacing : 0;
        card->setPosition(QPointF(qreal(c) * (width + m_spacing), y));
        bottoms[c] = y + card->height();
        used[c] = true;
    }
    const qreal height = bottoms.empty() ? 0 : *std::max_element(bottoms.cbegin(), bottoms.cend());
    // qFuzzyCompare is of no use when one side is 0, so both are shifted by 1.
    if (!qFuzzyCompare(height + 1, m_contentHeight + 1)) {
        m_contentHeight = height;
        Q_EMIT contentHeightChanged();
    }
}

} // namespace lanmere
