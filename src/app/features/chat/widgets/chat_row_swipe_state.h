#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "features/chat/widgets/chat_row_swipe_states.h"

namespace lanmere {

// The swipe of one touch row of the chat list: how far its content is slid left to show the
// action strip, whether the strip was opened and whether it asks to confirm a delete. The row
// reports its gestures here, animates `offset` to each target this asks for, and reports the
// chosen action or the tap itself; the haptics are the device's own, whatever the in-app
// vibration switch says. Kept in `store` under `chatId` while no row shows it.
class ChatRowSwipeState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(lanmere::ChatRowSwipeStates *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY chatIdChanged)
    Q_PROPERTY(qreal offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY restingChanged)
    Q_PROPERTY(bool confirmingDelete READ confirmingDelete NOTIFY restingChanged)
    Q_PROPERTY(qreal stripWidth READ stripWidth CONSTANT)
    Q_PROPERTY(qreal confirmWidth READ confirmWidth CONSTANT)
public:
    static constexpr qreal kStripWidth = 280;   // four 70 px buttons
    static constexpr qreal kConfirmWidth = 161; // the one delete button
    static constexpr qreal kOpenThreshold = 140;

    explicit ChatRowSwipeState(QObject *parent = nullptr);
    ~ChatRowSwipeState() override;

    ChatRowSwipeStates *store() const { return m_store; }
    void setStore(ChatRowSwipeStates *store);
    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    qreal offset() const { return m_offset; }
    // The view's animation writes the slide here, frame by frame; kept within the strip.
    void setOffset(qreal offset);
    bool isOpen() const { return m_open; }
    bool confirmingDelete() const { return m_confirmingDelete; }
    qreal stripWidth() const { return kStripWidth; }
    qreal confirmWidth() const { return kConfirmWidth; }
    // Where the content rests in the current state: 0, the strip's or the confirmation's width.
    qreal restingOffset() const;

    // The finger moved `dx` along the row (negative: to the left). Ignored while confirming.
    Q_INVOKABLE void dragBy(qreal dx);
    // The finger let go: past half the strip it opens, else it closes. Ignored while confirming.
    Q_INVOKABLE void endDrag();
    // A tap on the row; true when it should open the chat (an open row only closes).
    Q_INVOKABLE bool tap();
    Q_INVOKABLE void longPress();
    // The strip's read, mute or pin button: the row closes, then the caller reports the action.
    Q_INVOKABLE void runAction();
    // The strip's delete button: the strip narrows to the confirmation.
    Q_INVOKABLE void showDeleteConfirmation();
    // The confirmation's button: the row closes, then the caller reports the delete.
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void close();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void storeChanged();
    void chatIdChanged();
    void offsetChanged();
    void restingChanged();
    // The view slides `offset` from where it is to `target` (200 ms, ease-out cubic),
    // replacing a slide in progress.
    void slideRequested(qreal target);

private:
    void setResting(bool open, bool confirmingDelete);
    void slideTo(qreal target);
    void keep();
    void restore();

    QPointer<ChatRowSwipeStates> m_store;
    QString m_chatId;
    qreal m_offset = 0;
    bool m_open = false;
    bool m_confirmingDelete = false;
    bool m_complete = false;
};

} // namespace lanmere
