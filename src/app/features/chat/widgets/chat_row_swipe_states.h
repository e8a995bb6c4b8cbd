#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// Where the touch rows of one chat list rest, by chat id, while no row shows them: a row that
// scrolls away, a folder switch or edit mode rebuilds it, and the new row opens where the old
// one was left. Closed rows are not kept, so the table holds only the few rows left open.
class ChatRowSwipeStates : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    enum class Resting { Closed, Open, ConfirmingDelete };

    explicit ChatRowSwipeStates(QObject *parent = nullptr) : QObject(parent) {}

    void keep(const QString &chatId, Resting resting);
    // The kept state of that chat, which the table then forgets (Closed when none).
    Resting take(const QString &chatId);
    int keptCount() const { return int(m_resting.size()); }

private:
    QHash<QString, Resting> m_resting;
};

} // namespace lanmere
