/*
 * Tests that page names, the inputs given with them and the registered QML files agree. Two
 * helpers collect page uses, one by pushing pages on a router and one by building desktop panes.
 * One test creates each page from its inputs, and another compares input names between uses of the
 * same page. The remaining tests check that route paths lead to their own route, that registered
 * files load, what an unknown name falls back to, and that the input check itself reports misfits.
 */
#include <QQmlComponent>
#include <QtTest>

#include <map>

#include "core/router/app_location.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/page_registry.h"
#include "features/auth/pages/agreement_type.h"
#include "features/chat/pages/emoji_store_page/emoji_store_page_opener.h"
#include "features/chat/pages/favorite_messages_page/favorite_messages_page_opener.h"
#include "features/chat/pages/media_list_page/media_list_page_opener.h"
#include "features/chat/pages/profile_viewers/profile_viewer_route.h"
#include "features/chat/pages/search_messages_page/search_messages_page_opener.h"
#include "features/contacts/pages/common_groups_route.h"
#include "features/home/pages/desktop_pane.h"
#include "features/home/pages/desktop_profile_panel.h"
#include "support/page_inputs.h"
#include "shared/widgets/avatar_full_screen.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// A page some part of the client names, with the inputs it gives there.
struct PageUse
{
    // Only a label for row names and failure messages; no check depends on it.
    QString where;
    QString page;
    // The keys are compared between uses of a page, while the values matter when the page is
    // created from them.
    QVariantMap inputs;
};

// Both callbacks ignore any session state, and the first returns an empty optional for every
// location, so what the router shows follows from the location alone.
AppRouter tableOnlyRouter()
{
    return AppRouter({[](const AppLocation &) { return std::optional<QString>(); }, [] { return QString(); }});
}

// Every route of the table, the error page, and the pages screens push outside the table.
QList<PageUse> routedUses()
{
    QList<PageUse> uses;
    for (const RoutePage &route : appRouteSamples())
        uses.append({QStringLiteral("route ") + route.name, route.page, route.inputs});

    // One router serves all the pushes below, and its page list grows with each. Every use must
    // therefore be read with constLast() straight after its own open call; a push in between would
    // record the wrong page.
    AppRouter router = tableOnlyRouter();
    router.go(QStringLiteral("/nowhere"));
    uses.append({QStringLiteral("an unknown location"), router.pages().constLast().route.page,
                 router.pages().constLast().route.inputs});
    openAgreementPage(router, AgreementType::privacyPolicy);
    uses.append({QStringLiteral("the agreement"), router.pages().constLast().route.page,
                 router.pages().constLast().route.inputs});
    // The task is held but never awaited, since nothing here closes the page. The next statement
    // relies on the page being on the router's list as soon as the call returns. The same holds
    // for the tasks below.
    QCoro::Task<> store = openEmojiStorePage(router, 2);
    uses.append({QStringLiteral("the emoji store"), router.pages().constLast().route.page,
                 router.pages().constLast().route.inputs});
    QCoro::Task<QVariant> favorites = openFavoriteMessagesPage(router, QStringLiteral("u-1"));
    uses.append({QStringLiteral("the favourite messages"), router.pages().constLast().route.page,
                 router.pages().constLast().route.inputs});
    QCoro::Task<QVariant> groups = openCommonGroupsPage(router, {CommonGroup{QStringLiteral("g1"), std::nullopt, std::nullopt, 1}}, QStringLiteral("Ann"));
    uses.append({QStringLiteral("the common groups"), router.pages().constLast().route.page,
                 router.pages().constLast().route.inputs});
    QCoro::Task<QVariant> media = openMediaListPage(router, QStringLiteral("c1"), QStringLiteral("链接"), QStringLiteral("link"));
    uses.append({QStringLiteral("the media browser"), router.pages().constLast().route.page,
                 router.pages().constLast().route.inputs});
    QCoro::Task<QVariant> search = openSearchMessagesPage(router, QStringLiteral("g1"), QStringLiteral("读书会"));
    uses.append({QStringLiteral("the message search"), router.pages().constLast().route.page,
                 router.pages().constLast().route.inputs});
    QCoro::Task<QVariant> picture = openProfileImagePreview(router, QStringLiteral("https://s.example/p.png"));
    uses.append({QStringLiteral("a profile's picture viewer"), router.pages().constLast().route.page,
                 router.pages().constLast().route.inputs});
    QCoro::Task<QVariant> video = openProfileVideoPlayer(router, QStringLiteral("https://s.example/v.mp4"));
    uses.append({QStringLiteral("a profile's video viewer"), router.pages().constLast().route.page,
                 router.pages().constLast().route.inputs});
    QCoro::Task<QVariant> avatar = openAvatarFullScreen(router, QStringLiteral("Ann"), QString(), QStringLiteral("u1"),
                                                        QRectF(1, 2, 40, 40));
    uses.append({QStringLiteral("the avatar viewer"), router.pages().constLast().route.page,
                 router.pages().constLast().route.inputs});
    return uses;
}

// Every page the desktop shell's sidebar, conversation pane and right panel show.
QList<PageUse> desktopUses()
{
    QList<PageUse> uses;
    // Six indexes, each without and with a portal, give twelve uses, labelled for example "sidebar
    // 3" and "sidebar 3 with a portal".
    for (int navIndex = 0; navIndex <= 5; ++navIndex) {
        for (const bool portal : {false, true}) {
            const DesktopPane pane = DesktopPane::sidebar(navIndex, portal);
            uses.append({QStringLiteral("sidebar %1%2").arg(navIndex).arg(portal ? " with a portal" : ""), pane.page,
                         pane.inputs});
        }
    }
    const SelectedChatInfo info{QStringLiteral("c1"), QStringLiteral("Chat"), QStringLiteral("a.png"), ChatType::Group};
    // The conversation pane is built once with known chat details and once with a null pointer, so
    // both forms must give the page the same input names. The cast gives both list elements one
    // type, without which the loop's braced list would not compile.
    for (const SelectedChatInfo *drawnFrom : {&info, static_cast<const SelectedChatInfo *>(nullptr)}) {
        const DesktopPane chat = DesktopPane::chat(QStringLiteral("c1"), drawnFrom);
        uses.append({drawnFrom ? QStringLiteral("conversation pane") : QStringLiteral("conversation pane, nothing known yet"),
                     chat.page, chat.inputs});
    }
    // Walks the panel types by number, so a type is covered only if its value lies below
    // kDesktopPanelTypeCount.
    for (int type = 0; type < kDesktopPanelTypeCount; ++type) {
        DesktopProfileInfo request;
        request.desktopPanelType = DesktopPanelType(type);
        request.id = QStringLiteral("id1");
        // The id and the moment are filled in for every type, whichever of them a panel draws on,
        // so one request serves the whole loop.
        request.moment = Moment{QStringLiteral("m1")};
        const DesktopProfilePanel panel = DesktopProfilePanel::build(request);
        if (panel.isPlaceholder())
            continue;
        const QString where = QStringLiteral("panel ") + desktopPanelTypeName(DesktopPanelType(type));
        const DesktopPane content = panel.content();
        uses.append({where, content.page, content.inputs});
        // A framed panel counts as two uses: the content page recorded above, and the framing page
        // with inputs of its own.
        if (panel.isFramed())
            uses.append({where + QStringLiteral(" in its frame"), panel.page, panel.inputs});
    }
    return uses;
}

// QVariantMap keeps its keys sorted, so two key lists are equal whenever the names are, in
// whatever order the inputs were written.
QStringList keysOf(const QVariantMap &inputs)
{
    return inputs.keys();
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name. Because Q_OBJECT stands in a source file, the moc output has to
// be included at the end.
class TestPageRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyNamedPageResolvesAndTakesItsInputs_data();
    void everyNamedPageResolvesAndTakesItsInputs();
    void aPageTakesOneSetOfInputsWhereverItIsShown();
    void everyRouteIsReachedAtItsOwnPath();
    void everyRegisteredFileIsThePageOfItsName();
    void anUnregisteredNameShowsTheErrorPageAndWarns();
    void theCheckFindsInputsThatDoNotFit_data();
    void theCheckFindsInputsThatDoNotFit();
};

void TestPageRegistry::everyNamedPageResolvesAndTakesItsInputs_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariantMap>("inputs");
    // The label goes into the row name, so a page used in several places gets a separate,
    // recognisable row for each.
    for (const PageUse &use : routedUses() + desktopUses())
        QTest::addRow("%s: %s", qPrintable(use.where), qPrintable(use.page)) << use.page << use.inputs;
}

void TestPageRegistry::everyNamedPageResolvesAndTakesItsInputs()
{
    QFETCH(QString, page);
    QFETCH(QVariantMap, inputs);
    ScreenFixture screen;
    // An empty string means that the page fits; otherwise the text says what is wrong and becomes
    // the failure message.
    const QString fault = pageInputsFault(screen.engine, page, inputs);
    QVERIFY2(fault.isEmpty(), qPrintable(page + u' ' + fault));
}

void TestPageRegistry::aPageTakesOneSetOfInputsWhereverItIsShown()
{
    // A route and a panel that give one page different inputs cannot both be right.
    std::map<QString, PageUse> first;
    for (const PageUse &use : routedUses() + desktopUses()) {
        // try_emplace keeps the first use of a page and leaves it untouched later on. Comparing
        // each further use with that first one is enough, because equality with it makes them all
        // equal. Only input names are compared, so differing values pass.
        const auto [seen, inserted] = first.try_emplace(use.page, use);
        QVERIFY2(inserted || keysOf(seen->second.inputs) == keysOf(use.inputs),
                 qPrintable(use.page + QStringLiteral(": ") + seen->second.where + QStringLiteral(" gives ")
                            + keysOf(seen->second.inputs).join(u',') + QStringLiteral(", ") + use.where
                            + QStringLiteral(" gives ") + keysOf(use.inputs).join(u',')));
    }
}

void TestPageRegistry::everyRouteIsReachedAtItsOwnPath()
{
    // A route that an earlier one shadows would never show its page.
    for (const RoutePage &route : appRouteSamples()) {
        if (route.name == QLatin1String("shell"))
            continue; // the shell has no path of its own
        const std::optional<QList<RoutePage>> matched = matchAppRoute(AppLocation(route.key), QString());
        // A failed check returns from the test, so the optional is never dereferenced empty below.
        QVERIFY2(matched, qPrintable(route.key));
        const QString shown = matched->constLast().name;
        // The last match is the one shown. A key whose match ends in the shell is accepted too;
        // ending in any other route's name fails and prints the key with that name.
        QVERIFY2(shown == route.name || shown == QLatin1String("shell"), qPrintable(route.key + u' ' + shown));
    }
}

void TestPageRegistry::everyRegisteredFileIsThePageOfItsName()
{
    // A mistyped path or a renamed file would otherwise only fail when that page is first shown.
    ScreenFixture screen;
    QStringList names;
    for (const RegisteredPage &page : page_registry::pages()) {
        const QString name = QString::fromLatin1(page.name);
        // Names must be unique, so each one is checked against those already seen before it is
        // added.
        QVERIFY2(!names.contains(name), page.name);
        names.append(name);
        QVERIFY2(page.file, page.name);
        const QUrl file = page_registry::build(name, {}).file;
        // Ties the file to the name, so "ChatPage" must resolve to a file called "ChatPage.qml".
        // The folder is not compared.
        QCOMPARE(file.fileName(), name + QStringLiteral(".qml"));
        // The component is only compiled, never created, so required properties left unset do no
        // harm here. Syntax errors, missing files and unresolvable types still show up through
        // errorString().
        QQmlComponent component(&screen.engine, file);
        QVERIFY2(component.isReady(), qPrintable(name + QStringLiteral(": ") + component.errorString()));
    }
}

void TestPageRegistry::anUnregisteredNameShowsTheErrorPageAndWarns()
{
    // Must come before the call that warns. Qt Test also fails the test if the announced message
    // never arrives, so this line checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, "pages: no page is registered as \"ChatDetialPage\"");
    const PageBuild built = page_registry::build(QStringLiteral("ChatDetialPage"), {{"chatId", "c1"}});
    QCOMPARE(built.file, page_registry::kErrorFile);
    // The chatId passed in is gone: the error page receives only its message, which carries the
    // unknown name.
    QCOMPARE(built.properties, (QVariantMap{{"message", QStringLiteral("页面不存在: ChatDetialPage")}}));
}

void TestPageRegistry::theCheckFindsInputsThatDoNotFit_data()
{
    // Here the column holds QML source text, not a page name as in the other data-driven test.
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QString>("fault"); // a part of what the check says; empty: it fits

    // Two required properties and an optional one, so the rows below can miss a required input,
    // add an unknown one or set the optional one.
    const QByteArray chatPage = "import QtQuick\n"
                                "Item {\n"
                                "    required property string chatId\n"
                                "    required property var avatar\n"
                                "    property bool shown\n"
                                "}\n";
    // An invalid QVariant still counts as a given input, because its key is present.
    const QVariantMap both{{"chatId", "c1"}, {"avatar", QVariant()}};
    QTest::newRow("fits") << chatPage << both << "";
    // The given key has a lowercase L where chatId has a capital I. The names in the expected text
    // are in sorted order, which puts avatar first.
    QTest::newRow("misspelt input") << chatPage << QVariantMap{{"chatld", "c1"}, {"avatar", QVariant()}}
                                    << "requires avatar,chatId but is given avatar,chatld";
    QTest::newRow("input missing") << chatPage << QVariantMap{{"chatId", "c1"}} << "requires avatar,chatId";
    QTest::newRow("input the page lacks") << chatPage << QVariantMap{{"chatId", "c1"}, {"avatar", 1}, {"name", "n"}}
                                          << "but is given avatar,chatId,name";
    // The page does declare shown, yet passing it is a fault: the given names must match the
    // required ones exactly, not merely exist.
    QTest::newRow("input not required") << chatPage << QVariantMap{{"chatId", "c1"}, {"avatar", 1}, {"shown", true}}
                                        << "but is given avatar,chatId,shown";
    QTest::newRow("inputs for a page that takes none") << QByteArray("import QtQuick\nItem { property string chatId }\n")
                                                       << QVariantMap{{"chatId", "c1"}} << "requires none of its inputs";
    // The names agree here, so the fault appears only on creation, when a string cannot become an
    // Item.
    QTest::newRow("an input of the wrong kind") << QByteArray("import QtQuick\nItem { required property Item anchor }\n")
                                                << QVariantMap{{"anchor", "text"}} << "cannot be created from its inputs";
    QTest::newRow("no inputs, none required") << QByteArray("import QtQuick\nItem { property int n }\n") << QVariantMap()
                                              << "";
    // The expected text is the QML engine's own message about a required property left unset.
    QTest::newRow("no inputs, one required") << QByteArray("import QtQuick\nItem { required property int n }\n")
                                             << QVariantMap() << "Required property n was not initialized";
}

void TestPageRegistry::theCheckFindsInputsThatDoNotFit()
{
    QFETCH(QByteArray, page);
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, fault);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The source is compiled from memory; the URL only gives the component a name and a base for
    // relative paths, and no such file is read.
    component.setData(page, QUrl(QStringLiteral("file:///TestPage.qml")));
    const QString found = inputsFault(component, inputs);
    // The fitting rows need their own branch, because every string contains the empty string and
    // the second check would pass whatever was found.
    if (fault.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found));
    else
        QVERIFY2(found.contains(fault), qPrintable(found));
}

QTEST_MAIN(TestPageRegistry)
#include "tst_page_registry.moc"
