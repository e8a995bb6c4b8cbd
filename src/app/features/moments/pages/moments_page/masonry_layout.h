#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QAbstractItemModel;

namespace lanmere {

// Places the cards of a waterfall: each card, in the model's order, goes to the column that is
// shorter so far, by the heights the cards report; once placed it keeps its column, so a page
// appended below never moves a card already placed. The cards register themselves (by their
// row's id) and are moved where they belong, and are forgotten when they are destroyed (whatever
// goes first, they or the layout); a like that changes no height moves nothing.
//
//     MasonryLayout { id: layout; model: feed.cards; idRole: "momentId"; width: parent.width }
//     Repeater { model: feed.cards; delegate: Card {
//         width: layout.columnWidth
//         Component.onCompleted: layout.add(momentId, this)
//     } }
class MasonryLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString idRole READ idRole WRITE setIdRole NOTIFY modelChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY geometryChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY geometryChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY geometryChanged)
    Q_PROPERTY(qreal columnWidth READ columnWidth NOTIFY geometryChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentHeightChanged)
    // How many cards registered so far: a card made again for a row it already had shows here.
    Q_PROPERTY(int registrations READ registrations NOTIFY registrationsChanged)
public:
    using QObject::QObject;

    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);
    QString idRole() const { return m_idRole; }
    void setIdRole(const QString &role);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    qreal columnWidth() const;
    qreal contentHeight() const { return m_contentHeight; }
    int registrations() const { return m_registrations; }

    Q_INVOKABLE void add(const QString &id, QQuickItem *card);
    // Places every card now rather than at the next pass of the event loop.
    Q_INVOKABLE void layoutNow();
    // The column a card holds, -1 when not placed.
    Q_INVOKABLE int columnOf(const QString &id) const { return m_columnOf.value(id, -1); }

Q_SIGNALS:
    void modelChanged();
    void geometryChanged();
    void contentHeightChanged();
    void registrationsChanged();

private:
    void scheduleLayout();
    // The entries of cards destroyed meanwhile go.
    void forgetDestroyed();
    void resolveRole();
    // Columns of cards whose rows left are forgotten, so an id coming back is placed anew.
    void forgetRemoved();

    QPointer<QAbstractItemModel> m_model;
    QString m_idRole;
    int m_role = -1;
    int m_columns = 2;
    qreal m_spacing = 0;
    qreal m_width = 0;
    qreal m_contentHeight = 0;
    int m_registrations = 0;
    bool m_scheduled = false;
    QHash<QString, QPointer<QQuickItem>> m_cards;
    QHash<QString, int> m_columnOf;
    std::vector<QMetaObject::Connection> m_modelConnections;
};

} // namespace lanmere
