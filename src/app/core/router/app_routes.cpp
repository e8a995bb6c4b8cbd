/*
 * Holds the table that ties locations to pages and answers which pages a location shows. Routes
 * form a tree that is searched depth first in table order; each level uses up some path segments
 * or none, and the first chain that uses up exactly all of them wins. A matched route passes the
 * path parameters and the query to its input function, which builds the page's property values.
 * The home shell is the exception: its branches are matched to learn whether the location belongs
 * there, but the answer is the shell's single page.
 */
#include "app_routes.h"

#include <QMap>

#include <vector>

#include "core/router/app_location.h"

namespace lanmere {

namespace {

using Params = QMap<QString, QString>;
using Inputs = QVariantMap (*)(const Params &, const AppLocation &);

// Children are held by value, so the table is one nested literal. The fields from `inputs` on have
// defaults and an entry can stop early; one that needs a later field fills the gaps with nullptr.
struct Route
{
    const char *name;
    const char *path; // relative to the parent; ":x" is a parameter, "" matches nothing
    const char *page;
    PageKind kind;
    Inputs inputs = nullptr;
    const char *viewKeyParam = nullptr; // the parameter in the view key, if the page has one
    std::vector<Route> children = {};
    bool shell = false; // the home shell: every location under it shows HomePage
};

const QString kInputEmbedded = QStringLiteral("embedded");

QVariantMap notEmbedded(const Params &, const AppLocation &)
{
    return {{kInputEmbedded, false}};
}

QVariantMap desktopLayout(bool isDesktop)
{
    return {{QStringLiteral("isDesktop"), isDesktop}};
}

QVariantMap notDesktop(const Params &, const AppLocation &)
{
    return desktopLayout(false);
}

// Moments in their routed layout, with a way back.
QVariantMap routedMoments(const Params &, const AppLocation &)
{
    QVariantMap inputs = desktopLayout(false);
    inputs.insert(QStringLiteral("showBack"), true);
    return inputs;
}

// The route has no host that closes the page.
QVariantMap notClosable(const Params &, const AppLocation &)
{
    return {{QStringLiteral("closable"), false}};
}

// Copies query values; an absent one is a null input, so a page's inputs are the same set
// whatever the location carries.
void putQueries(QVariantMap &inputs, const AppLocation &location,
                std::initializer_list<std::pair<const char *, const char *>> inputAndKey)
{
    for (const auto &[input, key] : inputAndKey) {
        const std::optional<QString> value = location.query(QString::fromLatin1(key));
        inputs.insert(QString::fromLatin1(input), value ? QVariant(*value) : QVariant());
    }
}

QString chatTypeFromQuery(const AppLocation &location)
{
    const QString type = location.query(QStringLiteral("type")).value_or(QString());
    // Compared in full and by case: a missing type, "Group" or an unknown word all become
    // "private", so the page gets one of three values.
    if (type == QLatin1String("group") || type == QLatin1String("channel"))
        return type;
    return QStringLiteral("private");
}

QVariantMap chatDetailInputs(const Params &params, const AppLocation &location)
{
    // For "/chat/a?type=group" this gives chatId "a", an empty name, chatType "group" and embedded
    // false, with avatar and action present as null.
    QVariantMap inputs{{QStringLiteral("chatId"), params.value(QStringLiteral("chatId"))},
                       {QStringLiteral("name"), location.query(QStringLiteral("name")).value_or(QString())},
                       {QStringLiteral("chatType"), chatTypeFromQuery(location)},
                       {kInputEmbedded, false}};
    putQueries(inputs, location, {{"avatar", "avatar"}, {"action", "action"}});
    return inputs;
}

QVariantMap channelInputs(const Params &params, const AppLocation &location)
{
    return {{QStringLiteral("channelId"), params.value(QStringLiteral("channelId"))},
            {QStringLiteral("name"), location.query(QStringLiteral("name")).value_or(QString())}};
}

QVariantMap groupEditInputs(const Params &params, const AppLocation &)
{
    return {{QStringLiteral("chatId"), params.value(QStringLiteral("chatId"))}, {kInputEmbedded, false}};
}

QVariantMap userProfileInputs(const Params &params, const AppLocation &location)
{
    QVariantMap inputs{{QStringLiteral("userId"), params.value(QStringLiteral("userId"))}, {kInputEmbedded, false}};
    putQueries(inputs, location, {{"name", "name"}, {"avatar", "avatar"}, {"chatId", "chat_id"}});
    return inputs;
}

QVariantMap groupProfileInputs(const Params &params, const AppLocation &location)
{
    QVariantMap inputs{{QStringLiteral("groupId"), params.value(QStringLiteral("groupId"))}, {kInputEmbedded, false}};
    putQueries(inputs, location, {{"name", "name"}, {"avatar", "avatar"}});
    return inputs;
}

QVariantMap channelProfileInputs(const Params &params, const AppLocation &location)
{
    QVariantMap inputs{{QStringLiteral("channelId"), params.value(QStringLiteral("channelId"))},
                       {kInputEmbedded, false}};
    putQueries(inputs, location, {{"name", "name"}, {"avatar", "avatar"}});
    return inputs;
}

QVariantMap meetingInputs(const Params &params, const AppLocation &location)
{
    QVariantMap inputs{{QStringLiteral("meetingId"), params.value(QStringLiteral("meetingId"))}};
    putQueries(inputs, location, {{"chatId", "chat_id"}, {"name", "name"}});
    return inputs;
}

QVariantMap setPayPasswordInputs(const Params &, const AppLocation &location)
{
    // Only the exact text "true" counts; an absent `update` or "1" gives false.
    return {{QStringLiteral("hasPayPassword"), location.query(QStringLiteral("update")) == QLatin1String("true")}};
}

// The order the payment result page confirms, "" when the location names none.
QVariantMap paymentResultInputs(const Params &, const AppLocation &location)
{
    return {{QStringLiteral("outTradeNo"), location.query(QStringLiteral("out_trade_no")).value_or(QString())}};
}

using enum PageKind;

// The order of entries decides between overlapping paths: "/group/edit/profile" fits both
// groupEdit and groupProfile, and the earlier groupEdit takes it with chatId "profile". Moving or
// adding an entry can therefore change which page an existing location shows.
const std::vector<Route> &routeTable()
{
    // Built on the first call and shared afterwards. A leading slash in a path carries no meaning
    // for matching, as splitting drops empty parts; "/home" under the shell works because the
    // shell itself uses up no segment.
    static const std::vector<Route> table{
        {"splash", "/", "SplashPage", FadeTransition},
        {"chatDetail", "/chat/:chatId", "ChatDetailPage", IOSPage, chatDetailInputs, "chatId"},
        {"channel", "/channel/:channelId", "OfficialAnnouncementPage", IOSPage, channelInputs, "channelId"},
        {"search", "/search", "SearchPage", IOSPage, notEmbedded},
        {"groupEdit", "/group/edit/:chatId", "GroupEditPage", IOSPage, groupEditInputs},
        {"userProfile", "/user/:userId", "UserProfilePage", IOSPage, userProfileInputs},
        {"groupProfile", "/group/:groupId/profile", "GroupProfilePage", IOSPage, groupProfileInputs},
        {"channelProfile", "/channel/:channelId/profile", "ChannelProfilePage", IOSPage, channelProfileInputs},
        {"qrScanner", "/scan", "QRScannerPage", IOSPage},
        {"searchUsers", "/search-users", "NewContactPage", IOSModalPage, notEmbedded},
        {"call", "/call", "CallPage", CallTransition},
        {"meeting", "/meeting/:meetingId", "MeetingPage", IOSPage, meetingInputs},
        {"shell", "", "HomePage", NoTransition, nullptr, nullptr,
         {
             {"chats", "/home", "ChatPage", NoTransition, notEmbedded},
             {"contacts", "/contacts", "ContactsPage", NoTransition, notEmbedded, nullptr,
              {
                  {"newContact", "new", "NewContactPage", IOSModalPage, notEmbedded},
                  {"friendRequests", "friend-requests", "FriendRequestsPage", NoTransition, notClosable},
              }},
             {"portal", "/portal", "CustomPortalPage", NoTransition, notDesktop},
             {"discover", "/discover", "DiscoverPage", NoTransition, notDesktop, nullptr,
              {
                  {"discoverSquare", "square", "MomentsPage", IOSPage, routedMoments},
              }},
             {"settings", "/settings", "SettingsPage", NoTransition, notEmbedded, nullptr,
              {
                  {"profile", "profile", "ProfilePage", IOSPage, notEmbedded},
                  {"chatSettings", "chat-settings", "ChatSettingsPage", IOSPage, notEmbedded},
                  {"personalization", "personalization", "PersonalizationPage", IOSPage},
              }},
         },
         true},
        {"membership", "/membership", "MembershipPage", IOSPage},
        {"wallet", "/wallet", "WalletPage", IOSPage, nullptr, nullptr,
         {
             {"recharge", "recharge", "RechargePage", IOSPage},
             {"paymentResult", "payment-result", "PaymentResultPage", IOSPage, paymentResultInputs},
             {"withdraw", "withdraw", "WithdrawPage", IOSPage},
             {"transactions", "transactions", "TransactionListPage", IOSPage},
             {"setPayPassword", "set-password", "SetPayPasswordPage", IOSPage, setPayPasswordInputs},
         }},
        {"login", "/login", "LoginPage", FadeTransition},
        {"forgotPassword", "/forgot-password", "ForgotPasswordPage", IOSPage},
        {"bindPhone", "/bind-phone", "BindPhonePage", IOSPage},
        {"register", "/register", "RegisterPage", IOSPage},
    };
    return table;
}

// Serves one attempt at one top-level route. It refers to the caller's location and uuid, so both
// must outlive it.
struct Matcher
{
    const AppLocation &location;
    const QString &ownUuid;
    Params params;
    QList<RoutePage> pages;

    // Matches `route` against the segments from `from` on; on success `pages` holds its
    // chain. Parameters of a failed attempt are left behind harmlessly: a later route that
    // matches sets its own.
    bool match(const Route &route, qsizetype from)
    {
        // For "/wallet/recharge" the wallet route takes one of two segments, and its child
        // "recharge" takes the second and is complete. The child is put in the list first and the
        // wallet page is then put before it, which gives the bottom-first order.
        const QStringList pattern = QString::fromLatin1(route.path).split(u'/', Qt::SkipEmptyParts);
        const QStringList &segments = location.segments();
        // Checked first because the loop reads segments by index without a check of its own.
        if (from + pattern.size() > segments.size())
            return false;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QString &part = pattern.at(i);
            // A parameter takes whatever text stands here; fixed parts must match exactly, case
            // included.
            if (part.startsWith(u':'))
                params.insert(part.mid(1), segments.at(from + i));
            else if (part != segments.at(from + i))
                return false;
        }
        const qsizetype next = from + pattern.size();
        const QString matchedPath = u'/' + segments.mid(0, next).join(u'/');
        // Leftover segments mean the route is at most a parent. The shell never ends a match by
        // itself: with its empty path it would otherwise accept a location without segments.
        const bool complete = next == segments.size() && !route.shell;
        if (complete) {
            pages.prepend(pageOf(route, matchedPath));
            return true;
        }
        for (const Route &child : route.children) {
            if (match(child, next)) {
                // The shell leaves no page of its own here; matchAppRoute puts it in place of the
                // branch pages.
                if (!route.shell && !pattern.isEmpty())
                    pages.prepend(pageOf(route, matchedPath));
                return true;
            }
        }
        return false;
    }

    RoutePage pageOf(const Route &route, const QString &matchedPath) const
    {
        // Inputs are made from the whole location, so a parent page built under a child gets the
        // same query as the child. A route without an input function gives an empty map.
        RoutePage page{QString::fromLatin1(route.name), QString::fromLatin1(route.page), route.kind,
                       route.inputs ? route.inputs(params, location) : QVariantMap(), matchedPath, QString(), {}};
        // With chat "a" and uuid "u1" this is "chatDetail_a_u1"; with no user the last part is
        // empty and the underscore stays.
        if (route.viewKeyParam)
            page.viewKey = page.name + u'_' + params.value(QString::fromLatin1(route.viewKeyParam)) + u'_' + ownUuid;
        return page;
    }
};

// Adds, for `route` and its children, the page each gives at its own path (parameters filled
// with their names, no query) to `samples`.
void sample(const Route &route, const QStringList &parentPattern, QList<RoutePage> &samples)
{
    // The pattern keeps its colons and is handed on to the children, which need them to tell
    // parameters from fixed parts.
    const QStringList pattern = parentPattern + QString::fromLatin1(route.path).split(u'/', Qt::SkipEmptyParts);
    Params params;
    QStringList segments;
    for (const QString &part : pattern) {
        // ":chatId" becomes the segment "chatId" and also the value of that parameter, so
        // "/chat/:chatId" is sampled at "/chat/chatId".
        const QString segment = part.startsWith(u':') ? part.mid(1) : part;
        if (part.startsWith(u':'))
            params.insert(segment, segment);
        segments.append(segment);
    }
    const AppLocation location(u'/' + segments.join(u'/'));
    const QString noUser;
    Matcher matcher{location, noUser, params, {}};
    // Builds the page directly instead of matching, so the shell and its branches give their own
    // pages, and a path that another route would win still samples this one.
    samples.append(matcher.pageOf(route, location.path()));
    for (const Route &child : route.children)
        sample(child, pattern, samples);
}

} // namespace

QList<RoutePage> appRouteSamples()
{
    QList<RoutePage> samples;
    for (const Route &route : routeTable())
        sample(route, {}, samples);
    return samples;
}

std::optional<QList<RoutePage>> matchAppRoute(const AppLocation &location, const QString &ownUuid)
{
    for (const Route &route : routeTable()) {
        Matcher matcher{location, ownUuid, {}, {}};
        if (!matcher.match(route, 0))
            continue;
        if (route.shell) {
            // The shell's own page stands for every location inside it; the kind is the one
            // the matched branch route declares.
            const RoutePage &shown = matcher.pages.constLast();
            // For "/contacts/new" the last matched page is NewContactPage, so the one page
            // returned is HomePage with kind IOSModalPage. Empty inputs and the fixed key make all
            // shell locations compare as the same page in the router.
            return QList<RoutePage>{{QStringLiteral("shell"), QString::fromLatin1(route.page), shown.kind, {},
                                     QStringLiteral("shell"), QString(), {}}};
        }
        return matcher.pages;
    }
    return std::nullopt;
}

} // namespace lanmere
