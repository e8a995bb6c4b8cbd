#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

namespace lanmere {

class ChatService;

// The number of pending join requests of one chat, shared by everything on a page that shows
// it (the more button's dot, the row's badge, the menu's count). One request at a time: a
// refresh asked for while one runs is sent once that one has ended, waiting out the REST
// client's repeat window so it is never refused as a repeat.
class JoinRequestCount : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a page's view model holds its count")
    // The count of the last answer; -1 while the first is awaited and after a failure (a
    // refusal, a transport failure, an unreadable list), which read as no pending request.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The count as the badge's pill shows it ("99+" above 99).
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY countChanged)
public:
    explicit JoinRequestCount(QObject *parent = nullptr) : QObject(parent) {}

    void setSource(std::shared_ptr<ChatService> service, QString chatId);
    int count() const { return m_count; }
    QString badgeText() const;
    // What counts for the dot and the menu: the count, 0 while unknown.
    int knownCount() const { return m_count > 0 ? m_count : 0; }

    // Fetches the count again (nothing without a source).
    void refresh();

Q_SIGNALS:
    void countChanged();

private:
    QCoro::Task<> fetch();
    void setCount(int count);

    std::shared_ptr<ChatService> m_service;
    QString m_chatId;
    int m_count = -1;
    bool m_inFlight = false;
    bool m_again = false;
    bool m_fetchedOnce = false;
};

} // namespace lanmere
