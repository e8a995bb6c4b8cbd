#pragma once

#include <QQuickItem>
#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <QtTest>

#include <boost/json.hpp>

#include "core/router/app_router.h"
#include "features/chat/pages/group_profile_page/group_profile_view_model.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/dialog_host_qml.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

inline const QString kGroupPath = QStringLiteral("/api/v1/chat/g1");
inline const QString kMembersPath = QStringLiteral("/api/v1/chat/g1/members");
inline const QString kMemberSearchPath = QStringLiteral("/api/v1/chat/g1/members/search");
inline const QString kRequestsPath = QStringLiteral("/api/v1/chat/g1/join-requests");
inline const QString kCountsPath = QStringLiteral("/api/v1/message/media/count");
inline const QString kMuteMemberPath = QStringLiteral("/api/v1/chat/g1/mute");
inline const QString kUnmuteMemberPath = QStringLiteral("/api/v1/chat/g1/unmute");

inline boost::json::object groupDetails(int role, bool joinApproval = false, int online = 0)
{
    return {{"id", 11}, {"uuid", "g1"}, {"type", 2}, {"name", "读书会"}, {"member_count", 3},
            {"online_count", online}, {"my_role", role}, {"join_approval", joinApproval},
            {"description", "每周一本书"}, {"username", "books"}, {"invite_link", " inv-9 "}};
}

inline boost::json::object memberJson(const char *userId, const char *nickname, int role = 1)
{
    return {{"user_id", userId}, {"username", std::string(nickname) + "_u"}, {"nickname", nickname}, {"role", role}};
}

// Ann (owner), Bo (admin) and Cy (member, online) as the server lists group g1's members.
inline boost::json::array threeMembers()
{
    boost::json::object cy = memberJson("u-cy", "Cy");
    cy["is_online"] = true;
    return {memberJson("u-ann", "Ann", 3), memberJson("u-bo", "Bo", 2), cy};
}

inline boost::json::array requestList(int count)
{
    boost::json::array list;
    for (int i = 1; i <= count; ++i)
        list.push_back(boost::json::object{{"id", i}, {"nickname", "N" + std::to_string(i)}});
    return list;
}

inline QString bodyText(const RecordedRequest &request)
{
    return request.json ? QString::fromStdString(boost::json::serialize(*request.json)) : QString();
}

// A profile screen under the root dialog host for the signed-in user uuid-1, bars shown, the
// shared lists built as in the app; what the group and channel screens share.
struct ProfileScreenFixture : ScreenFixture
{
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    std::unique_ptr<ShownBars> shown;

    explicit ProfileScreenFixture(QSize size) : ScreenFixture(size)
    {
        useTableOnlyRouter(container);
        waitForStartup();
        signIn(container);
        bars = container.read(appSnackBarProvider);
        bars->addHost();
        dialogs = container.read(appDialogsProvider);
        shown = std::make_unique<ShownBars>(bars);
    }
    ~ProfileScreenFixture() { unload(); }

    // A small picture the loopback server answers at `path`; its address.
    QString servePicture(const QString &path)
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(0x63, 0x66, 0xF1));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        backend.setRoute("GET", path, FakeReply::raw(png, "image/png"));
        return backend.url(path).toString();
    }
    // The chat list with one row (muted or not), or with no row at all.
    void listChat(const QString &id, ChatItemType type, std::optional<bool> muted)
    {
        ChatListState state;
        if (muted) {
            ChatItem row;
            row.id = id;
            row.name = id;
            row.type = type;
            row.isMuted = *muted;
            state.regularChats = {row};
        }
        state.isInitialized = true;
        container.read(chatListProvider)->setState(state);
        settle();
    }
    // The page's view model (the loaded page's `viewModel`).
    template<typename ViewModelType>
    ViewModelType *pageModel() const
    {
        QObject *page = findObject(QStringLiteral("page"));
        return page ? qobject_cast<ViewModelType *>(page->property("viewModel").value<QObject *>()) : nullptr;
    }
    void answer()
    {
        for (int round = 0; round < 3; ++round) {
            backend.waitIdle();
            settle();
        }
    }
    void advance(std::chrono::milliseconds time)
    {
        clock.advance(time);
        answer();
    }
    QString text(const char *name) const
    {
        QQuickItem *item = find(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    bool shows(const char *name) const
    {
        QQuickItem *item = find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    // Whether the sheet (a popup, not an item) of that name is open.
    bool opened(const char *name) const
    {
        const QObject *sheet = findObject(QString::fromLatin1(name));
        return sheet && sheet->property("opened").toBool();
    }
    // The visible items of that name with their texts, as the list shows them.
    // Under the window's content: the page and the overlay with its sheets.
    QList<QQuickItem *> everywhere(const char *name) { return findAll(QString::fromLatin1(name), window().contentItem()); }
    QStringList visibleLabels(const char *name, const char *labelProperty = "label")
    {
        QStringList labels;
        for (QQuickItem *item : everywhere(name)) {
            if (item->isVisible())
                labels.append(item->property(labelProperty).toString());
        }
        return labels;
    }
    QString location() { return container.read(appRouterProvider)->location(); }
    // The visible items of that name, top to bottom.
    QList<QQuickItem *> topToBottom(const char *name)
    {
        QList<QQuickItem *> items;
        for (QQuickItem *item : everywhere(name)) {
            if (item->isVisible())
                items.append(item);
        }
        std::sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return items;
    }
    QStringList textsTopToBottom(const char *name)
    {
        QStringList texts;
        for (QQuickItem *item : topToBottom(name))
            texts.append(item->property("text").toString());
        return texts;
    }
    // The body of the last request of that method to `path`.
    QString lastBody(const QByteArray &method, const QString &path) const
    {
        QString body;
        for (const RecordedRequest &request : backend.requestsTo(path)) {
            if (request.method == method)
                body = bodyText(request);
        }
        return body;
    }
    int requestsOf(const QByteArray &method, const QString &path) const
    {
        int n = 0;
        for (const RecordedRequest &request : backend.requestsTo(path))
            n += request.method == method ? 1 : 0;
        return n;
    }
    // Clicks the visible sheet item with that label.
    bool choose(const char *objectName, const QString &label)
    {
        for (QQuickItem *item : everywhere(objectName)) {
            if (item->isVisible() && item->property("label").toString() == label) {
                const bool clicked = clickItem(item);
                answer();
                return clicked;
            }
        }
        qWarning("no %s labelled %s", objectName, qPrintable(label));
        return false;
    }
};

// Group g1 ("读书会") on the fake server: its details with the role the test gives, its three
// members, media counts, no join requests.
struct GroupProfileScreen : ProfileScreenFixture
{
    explicit GroupProfileScreen(int role = 1, bool joinApproval = false, QSize size = QSize(520, 2400))
        : ProfileScreenFixture(size)
    {
        serveGroup(groupDetails(role, joinApproval));
        serveMembers(threeMembers());
        backend.setRoute("GET", kCountsPath,
                         FakeReply::envelope(0, "ok", boost::json::object{{"media", 3}, {"file", 2}, {"link", 1}, {"voice", 4}}));
        serveRequests(0);
        // The shared lists exist before the page, as in the app.
        container.read(chatListProvider);
        container.read(contactListProvider);
        answer();
    }

    void serveGroup(boost::json::object details)
    {
        backend.setRoute("GET", kGroupPath, FakeReply::envelope(0, "ok", std::move(details)));
    }
    void serveMembers(boost::json::array list)
    {
        backend.setRoute("GET", kMembersPath, FakeReply::envelope(0, "ok", std::move(list)));
    }
    void serveRequests(int count)
    {
        backend.setRoute("GET", kRequestsPath,
                         FakeReply::envelope(0, "ok", boost::json::object{{"list", requestList(count)}}));
    }
    // The group listed in the chat list (muted or not), or no row at all.
    void listGroup(std::optional<bool> muted) { listChat(QStringLiteral("g1"), ChatItemType::Group, muted); }

    bool open(QVariantMap inputs = {})
    {
        QVariantMap all{{QStringLiteral("groupId"), QStringLiteral("g1")},
                        {QStringLiteral("name"), QStringLiteral("读书会")},
                        {QStringLiteral("avatar"), QVariant()},
                        {QStringLiteral("embedded"), false}};
        all.insert(inputs);
        if (!loadQml(pageUnderDialogsQml("Lanmere.Chat", "GroupProfilePage", {"groupId", "name", "avatar", "embedded"}),
                     all))
            return false;
        answer();
        return vm() != nullptr;
    }
    GroupProfileViewModel *vm() const { return pageModel<GroupProfileViewModel>(); }
    // Turns the wheel over the page's list until it stands at its end, as a reader does.
    bool scrollToEnd()
    {
        QQuickItem *list = find(QStringLiteral("groupProfileList"));
        for (int turn = 0; list && turn < 200; ++turn) {
            if (list->property("atYEnd").toBool())
                return true;
            if (!wheel(QStringLiteral("groupProfileList"), -3))
                return false;
            answer();
        }
        qWarning("the group profile's list did not reach its end");
        return false;
    }
    QStringList memberNames() { return visibleLabels("groupMemberCell", "text"); }
    // Taps the member row of that name.
    bool tapMember(const QString &name)
    {
        for (QQuickItem *item : findAll(QStringLiteral("groupMemberCell"))) {
            if (item->isVisible() && item->property("text").toString() == name) {
                const bool clicked = clickItem(item);
                answer();
                return clicked;
            }
        }
        qWarning("no member row %s", qPrintable(name));
        return false;
    }
};

} // namespace lanmere::testing
