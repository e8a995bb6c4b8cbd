#pragma once

#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/api/current_user_uuid.h"
#include "core/state/diff_list_model.h"
#include "core/state/provider_subscription.h"
#include "core/ui/view_model.h"
#include "features/chat/pages/channel_page/announcement_card_row.h"
#include "features/chat/providers/message_list_notifier.h"

namespace lanmere {

class FrameClock;

// The read-only official announcement channel: the channel's message list as cards in time
// order with day dividers, loaded after the first frame (and again after the next frame when
// another account signs in), the top bar that slides away while scrolling down, the
// scroll-to-top button beyond 300, and the card's options (copy; forward does nothing).
class OfficialAnnouncementViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY inputsChanged)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // One role, "row": an AnnouncementCardRow.
    Q_PROPERTY(QAbstractItemModel *cards READ cards CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY cardsChanged)
    // How far the top bar has slid up, 0 to its height.
    Q_PROPERTY(double barShift READ barShift NOTIFY scrollChanged)
    Q_PROPERTY(bool scrollTopShown READ scrollTopShown NOTIFY scrollChanged)
    // The card the options sheet is about has text to copy.
    Q_PROPERTY(bool copyEnabled READ copyEnabled NOTIFY optionsChanged)

public:
    static constexpr double kScrollTopThreshold = 300;
    static constexpr int kStaggerStep = 30; // ms per position
    static constexpr int kStaggerLast = 10; // the last position that waits its turn
    static constexpr Scheduler::Duration kFrameLimit{1000};

    explicit OfficialAnnouncementViewModel(QObject *parent = nullptr);
    ~OfficialAnnouncementViewModel() override;

    QString channelId() const { return m_channelId; }
    void setChannelId(const QString &channelId);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    QAbstractItemModel *cards() { return &m_cards; }
    const DiffListModel<AnnouncementCardRow> &cardRows() const { return m_cards; }
    bool empty() const { return m_cards.rowCount() == 0; }
    double barShift() const { return m_barShift; }
    bool scrollTopShown() const { return m_scrollTopShown; }
    bool copyEnabled() const;

    // The list's offset and the bar's height, on every scroll change.
    Q_INVOKABLE void scrolled(double offset, double barHeight);
    // The entrance delay of a card made now: staggered by position for the first cards that
    // arrive (until the frame that shows them), none for those made later by scrolling.
    Q_INVOKABLE int entranceDelay(int position) const;
    // Press-and-hold or right-click on a card: the haptic tap, then the sheet (optionsRequested).
    Q_INVOKABLE void showMessageOptions(const QString &key);
    Q_INVOKABLE void copySelected();

Q_SIGNALS:
    void inputsChanged();
    void windowChanged();
    void cardsChanged();
    void scrollChanged();
    void optionsChanged();
    void optionsRequested();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;
    void onFirstFrameShown() override;

private:
    void rebuild();
    void initializeList();
    void onUserChanged();

    QString m_channelId;
    bool m_opened = false;
    QPointer<QQuickWindow> m_window;
    std::shared_ptr<FrameClock> m_frames;
    StateFeed<MessageListNotifier> m_messages;
    ProviderSubscription<CurrentUserUuid> m_uuid;
    QString m_userUuid;
    DiffListModel<AnnouncementCardRow> m_cards;
    double m_offset = 0;
    double m_barShift = 0;
    bool m_scrollTopShown = false;
    bool m_opening = true;
    QString m_optionsKey;
};

} // namespace lanmere
