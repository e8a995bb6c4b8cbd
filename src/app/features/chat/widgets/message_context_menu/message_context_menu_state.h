#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/utils/scheduler.h"
#include "features/chat/widgets/message_context_menu/message_menu_rules.h"

namespace lanmere {

class ProviderContainer;

// One opening of a message's context menu: its rows, its corner, the quick reactions and the
// open/close sequence the view animates. A reaction is handed over as the closing starts; a
// row's choice only once the menu has closed (so the action's own sheet or dialog opens over
// the page, not under the menu). Closing runs once, however many requests arrive meanwhile.
class MessageContextMenuState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the conversation page")
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
    Q_PROPERTY(QVariantList reactions READ reactions CONSTANT)
    Q_PROPERTY(qreal left READ left CONSTANT)
    Q_PROPERTY(qreal top READ top CONSTANT)
    // True while open; the view plays its 250 ms animation towards it.
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(bool emojiPanelOpen READ isEmojiPanelOpen NOTIFY emojiPanelOpenChanged)
    Q_PROPERTY(int openDuration READ openDuration CONSTANT)
    Q_PROPERTY(int panelDuration READ panelDuration CONSTANT)
public:
    static constexpr Scheduler::Duration kOpenDuration{250};
    static constexpr Scheduler::Duration kPanelDuration{300};

    MessageContextMenuState(QList<MessageMenuRow> rows, QPointF corner, ProviderContainer *container,
                            Scheduler &scheduler, QObject *parent = nullptr);
    ~MessageContextMenuState() override;

    QVariantList rows() const { return toVariantList(m_rows); }
    static QVariantList reactions();
    qreal left() const { return m_corner.x(); }
    qreal top() const { return m_corner.y(); }
    bool isShown() const { return m_shown; }
    bool isEmojiPanelOpen() const { return m_emojiPanelOpen; }
    bool isClosing() const { return m_closing; }
    int openDuration() const { return int(kOpenDuration.count()); }
    int panelDuration() const { return int(kPanelDuration.count()); }

    // A row by its action; one the menu does not have does nothing.
    Q_INVOKABLE void chooseRow(const QString &action);
    Q_INVOKABLE void chooseReaction(const QString &emoji);
    // The "+" beside the reactions: flips the panel flag (no panel is drawn for it).
    Q_INVOKABLE void toggleEmojiPanel();
    // The backdrop, Esc, or any other way out.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void shownChanged();
    void emojiPanelOpenChanged();
    // At once, before the menu starts closing.
    void reactionChosen(const QString &emoji);
    // After the menu closed, then closed().
    void rowChosen(const QString &action);
    void closed();

private:
    void closeMenu();

    QList<MessageMenuRow> m_rows;
    QPointF m_corner;
    ProviderContainer *m_container;
    SingleTimer m_timer;
    bool m_shown = true;
    bool m_emojiPanelOpen = false;
    bool m_closing = false;
    QString m_pendingRow;
};

} // namespace lanmere
