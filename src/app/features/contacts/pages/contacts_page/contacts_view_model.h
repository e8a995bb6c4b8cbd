#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/api/system_settings_notifier.h"
#include "core/state/diff_list_model.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/contacts/pages/contacts_page/contact_sections.h"
#include "features/contacts/pages/contacts_page/contact_status_line.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/contacts/providers/friend_request_provider.h"
#include "features/home/models/desktop_panel_type.h"

namespace lanmere {

class PinyinIndex;

// One row of the contacts screen as it is drawn.
struct ContactRowView
{
    ContactRow row;
    ContactStatusLine status;
    bool official = false;
};

// The contacts screen: the user's contacts filtered by the search box and grouped by initial
// letter, the friend-request badge, the ways to add people and to create a group or channel,
// and the paths that open a contact's chat or profile. Embedded in the desktop shell, the
// add, request and chat paths write the shell's selection and panel instead of pushing routes;
// a profile is pushed in both modes.
//
// After its first frame, and only when the user was signed in then, it starts the contact list
// and the friend requests loading; a one-minute tick on the scheduler keeps the "last seen"
// texts moving while the screen lives, shown or not.
class ContactsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY textsChanged)
    Q_PROPERTY(QString createGroupText READ createGroupText NOTIFY textsChanged)
    Q_PROPERTY(QString createChannelText READ createChannelText NOTIFY textsChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Roles: contactId, userId, name, avatar, nicknameColor, premiumType, emojiStatus, official,
    // online, statusText, statusOnline, section, divider.
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QStringList letters READ letters NOTIFY rowsChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY emptyTextsChanged)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY emptyTextsChanged)
    // The red badge of pending incoming requests ("99+" from 100 on); empty: the chevron.
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY badgeChanged)
    // The letter shown large over the list while the index bar is used; empty: none.
    Q_PROPERTY(QString dragLetter READ dragLetter NOTIFY dragLetterChanged)
public:
    static constexpr Scheduler::Duration kMinuteTick{60000};
    static constexpr Scheduler::Duration kOpenChatFailureShownFor{4000};

    explicit ContactsViewModel(QObject *parent = nullptr);
    ~ContactsViewModel() override;

    QString title() const { return trId("tab_contacts"); }
    QString searchHint() const { return trId("search"); }
    QString createGroupText() const { return trId("create_group"); }
    QString createChannelText() const { return trId("create_channel"); }
    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    QAbstractItemModel *rows() { return &m_rows; }
    const QList<ContactRowView> &rowList() const { return m_rows.items(); }
    const QStringList &letters() const { return m_letters; }
    bool empty() const { return m_rows.rowCount() == 0; }
    QString emptyTitle() const;
    QString emptyHint() const;
    const QString &badgeText() const { return m_badgeText; }
    const QString &dragLetter() const { return m_dragLetter; }

    // The badge of `pending` incoming requests.
    static QString badgeFor(int pending);

    // The first row of a letter's section; -1 when there is none.
    Q_INVOKABLE int firstRowOf(const QString &letter) const;
    Q_INVOKABLE void showLetter(const QString &letter);
    Q_INVOKABLE void hideLetter();
    Q_INVOKABLE void selectionClick();

    Q_INVOKABLE void addPerson();
    Q_INVOKABLE void openFriendRequests();
    // Opens (creating it when needed) the private chat with the row's contact.
    Q_INVOKABLE void openChat(int row);
    Q_INVOKABLE void openProfile(int row);

Q_SIGNALS:
    void textsChanged();
    void queryChanged();
    void rowsChanged();
    void emptyTextsChanged();
    void badgeChanged();
    void dragLetterChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    void rebuild();
    void updateBadge();
    void tick();
    // Embedded: the shell's right panel shows the shared request of `panel`; else `location`.
    void openPanelOrPush(DesktopPanelType panel, const QString &location);
    void push(const QString &location);

    QString m_query;
    QString m_badgeText;
    QString m_dragLetter;
    QStringList m_letters;
    DiffListModel<ContactRowView> m_rows;
    StateFeed<ContactListNotifier> m_contacts;
    StateFeed<FriendRequestNotifier> m_requests;
    StateFeed<OfficialIdsNotifier> m_officials;
    std::shared_ptr<PinyinIndex> m_pinyin;
    std::unique_ptr<SingleTimer> m_minute;
};

} // namespace lanmere
