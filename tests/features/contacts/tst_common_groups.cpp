/*
 * Exercises the common groups of a user from the JSON record to the page on screen. Records and
 * avatar addresses are checked on plain values; the fetch runs against a fake backend; the page is
 * loaded, read and clicked through GroupsScreen, which joins backend, page and router. Each test
 * that needs a GroupsScreen makes its own, so no routes or pages carry over from one test to
 * another. Replies and pictures are registered before the fetch or page load that asks for them.
 */
#include <QSignalSpy>
#include <QtTest>

#include <boost/json/parse.hpp>

#include "core/router/app_router.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_config.h"
#include "features/contacts/pages/common_group.h"
#include "features/contacts/pages/common_groups_fetch.h"
#include "features/contacts/pages/common_groups_route.h"
#include "features/contacts/pages/common_groups_view_model.h"
#include "support/heap_text.h"
#include "support/png_bytes.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// A group as "id|name|avatar|count", with "~" for an absent name or avatar.
QString describe(const CommonGroup &group)
{
    // "~" keeps an absent value apart from an empty one: a group "g1" with an empty name and no
    // avatar gives "g1||~|0".
    return group.id + u'|' + group.name.value_or(QStringLiteral("~")) + u'|' + group.avatar.value_or(QStringLiteral("~"))
           + u'|' + QString::number(group.memberCount);
}

QStringList describe(const QList<CommonGroup> &groups)
{
    QStringList lines;
    for (const CommonGroup &group : groups)
        lines.append(describe(group));
    return lines;
}

// The reply of the server in these tests: six records, two of which cannot be shown.
const char *const kMixedGroups = R"({"code":0,"message":"ok","data":{"groups":[
    {"id":"g1","name":"读书会","avatar":"/uploads/g1.png","member_count":12},
    7,
    {"id":"a/b?c","member_count":"9"},
    {"name":"no id","member_count":3},
    {"id":"g4","name":null,"avatar":5,"member_count":2.5},
    {"id":31,"name":"跑团","member_count":5}
]}})";

// The user id in these tests is "u/1". Its slash has to arrive as %2F, so that the id stays one
// segment of the path.
const QString kGroupsPath = QStringLiteral("/api/v1/user/u%2F1/common-groups");

// The page over a router that follows only the route table, on top of "/home".
struct GroupsScreen
{
    // Declared before the router, so it is built first and is still alive when the router pointer
    // is released.
    ScreenFixture screen{QSize(420, 720)};
    std::shared_ptr<AppRouter> router;

    GroupsScreen()
    {
        // Comes before the read below, so that the router kept here is the one the container gives
        // after this call.
        useTableOnlyRouter(screen.container);
        router = screen.container.read(appRouterProvider);
    }

    // The server has these pictures.
    void servePictures(std::initializer_list<std::pair<const char *, QColor>> pictures)
    {
        for (const auto &[path, colour] : pictures)
            screen.backend.setRoute("GET", QString::fromLatin1(path), FakeReply::raw(pngBytes(colour, QSize(96, 96)), "image/png"));
    }

    // Loads the page with the groups converted to its input form, then lets it settle so that the
    // caller can look at rows straight away. Returns false, without settling, when the page does
    // not load.
    bool open(const QList<CommonGroup> &groups, const QString &userName)
    {
        if (!screen.load(QStringLiteral("Lanmere.Contacts"), QStringLiteral("CommonGroupsPage"),
                         {{QStringLiteral("groups"), commonGroupsInput(groups)}, {QStringLiteral("userName"), userName}}))
            return false;
        screen.settle();
        return true;
    }
    // Finds the row first and the text inside it second, because the text items carry the same
    // names in each row. A missing row or text gives an empty string, so a comparison with real
    // text fails instead of following a null pointer.
    QString shownIn(const QString &rowName, const char *textName) const
    {
        QQuickItem *row = screen.find(rowName);
        QQuickItem *text = row ? row->findChild<QQuickItem *>(QString::fromLatin1(textName)) : nullptr;
        return text ? text->property("text").toString() : QString();
    }
};

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// of its own: it fills the table for the slot of the same name, which then runs once for each row.
class TestCommonGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordsAreReadLeniently_data();
    void recordsAreReadLeniently();
    void avatarFollowsThePathRule_data();
    void avatarFollowsThePathRule();
    void fetchShowsTheRecordsItCanRead();
    void fetchFailureAndEmptyReplies_data();
    void fetchFailureAndEmptyReplies();
    void rowsShowNameCountAndAvatar();
    void aRowOpensItsGroupConversation_data();
    void aRowOpensItsGroupConversation();
    void noGroupsShowsTheEmptyState();
    void openedOnThePageRoute();
};

// The id alone decides whether a record is kept: non-empty text or a number passes, and a number
// turns into text. A bad value elsewhere costs just that field: name and avatar become absent and
// the count becomes 0.
void TestCommonGroups::recordsAreReadLeniently_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("expected"); // empty: left out

    QTest::newRow("every field") << R"({"id":"g1","name":"读书会","avatar":"a.png","member_count":12})"
                                 << "g1|读书会|a.png|12";
    QTest::newRow("only an id") << R"({"id":"g1"})" << "g1|~|~|0";
    QTest::newRow("count as text") << R"({"id":"g1","member_count":"12"})" << "g1|~|~|0";
    // Boost.JSON parses 12.0 as a double, not an integer, and the expected count is 0 although the
    // value is whole.
    QTest::newRow("count as a real") << R"({"id":"g1","member_count":12.0})" << "g1|~|~|0";
    // This is 2^64 - 1, which Boost.JSON holds as an unsigned 64-bit number. The expected count is
    // 0, not the -1 that a plain cast to a signed type would give.
    QTest::newRow("count beyond int64") << R"({"id":"g1","member_count":18446744073709551615})" << "g1|~|~|0";
    QTest::newRow("name and avatar of the wrong kind")
        << R"({"id":"g1","name":["x"],"avatar":{"url":"a"},"member_count":null})" << "g1|~|~|0";
    // Present but empty is a value of its own: the result is "g1||~|0", where an absent name gives
    // "g1|~|~|0".
    QTest::newRow("an empty name stays empty") << R"({"id":"g1","name":""})" << "g1||~|0";
    QTest::newRow("a number") << "42" << "";
    // The list holds a good record, but it is not unwrapped: the value itself has to be the
    // object.
    QTest::newRow("a list") << R"([{"id":"g1"}])" << "";
    QTest::newRow("no id") << R"({"name":"x"})" << "";
    QTest::newRow("an empty id") << R"({"id":""})" << "";
    QTest::newRow("a numeric id") << R"({"id":5,"name":"跑团"})" << "5|跑团|~|0";
    QTest::newRow("an id of another kind") << R"({"id":true})" << "";
}

void TestCommonGroups::recordsAreReadLeniently()
{
    QFETCH(QString, record);
    QFETCH(QString, expected);
    // parse() throws on malformed text, so each row of the table has to be valid JSON, even the
    // ones that are left out.
    const std::optional<CommonGroup> read = CommonGroup::read(boost::json::parse(record.toStdString()));
    // A rejected record becomes a null string, which compares equal to the empty cell of the
    // table. A record that was read cannot look like that, since its description contains the
    // separators.
    QCOMPARE(read ? describe(*read) : QString(), expected);
}

// Three outcomes are expected. An address with http or https stays as it is, a path under /uploads
// is appended directly to the server, and another path is appended after an added slash. That is
// why "/x/a.png", which already starts with one, ends up with two.
void TestCommonGroups::avatarFollowsThePathRule_data()
{
    QTest::addColumn<QString>("avatar"); // "~": absent
    QTest::addColumn<QString>("expected");
    QTest::newRow("a bare path") << "a.png" << "https://im.example/a.png";
    QTest::newRow("under /uploads") << "/uploads/a.png" << "https://im.example/uploads/a.png";
    QTest::newRow("another rooted path: two slashes") << "/x/a.png" << "https://im.example//x/a.png";
    QTest::newRow("an absolute address") << "https://cdn.example/a.png" << "https://cdn.example/a.png";
    QTest::newRow("http too") << "http://cdn.example/a.png" << "http://cdn.example/a.png";
    QTest::newRow("empty: the letter") << "" << "";
    QTest::newRow("absent: the letter") << "~" << "";
}

void TestCommonGroups::avatarFollowsThePathRule()
{
    QFETCH(QString, avatar);
    QFETCH(QString, expected);
    // The table needs a mark for absence because an empty avatar is a case of its own.
    const std::optional<QString> value = avatar == u"~" ? std::nullopt : std::optional<QString>(avatar);
    QCOMPARE(CommonGroup::avatarUrl(value, QStringLiteral("https://im.example")), expected);
}

void TestCommonGroups::fetchShowsTheRecordsItCanRead()
{
    GroupsScreen s;
    s.screen.backend.setRoute("GET", kGroupsPath, FakeReply::jsonText(kMixedGroups));
    s.servePictures({{"/uploads/g1.png", Qt::darkCyan}});
    // The numbers are positions in the reply, counted from 0: 1 is the bare 7 and 3 is the record
    // without an id. The expectations have to be set before the fetch that logs the warnings, and
    // the test also fails if one of them does not appear.
    QTest::ignoreMessage(QtWarningMsg, "common group 1 left out: not an object with an id");
    QTest::ignoreMessage(QtWarningMsg, "common group 3 left out: not an object with an id");
    const std::shared_ptr<ApiClient> client = s.screen.container.read(apiClientProvider);
    const ApiResponse<QList<CommonGroup>> reply = finished(fetchCommonGroups(client, heapText("u/1")));
    QVERIFY2(reply.isSuccess(), qPrintable(reply.message()));
    // Four of the six records remain, in the order of the reply. The counts "9" and 2.5 become 0,
    // the null name and the numeric avatar of g4 become absent, and the id 31 becomes text. The
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(describe(*reply.data()), (QStringList{"g1|读书会|/uploads/g1.png|12", "a/b?c|~|~|0", "g4|~|~|0", "31|跑团|~|5"}));
    QCOMPARE(s.screen.backend.requestCount(kGroupsPath), 1);

    // The page shows the four, each as the page's rules say.
    QVERIFY(s.open(*reply.data(), heapText("张伟")));
    QCOMPARE(s.shownIn(QStringLiteral("commonGroup_g1"), "commonGroupName"), QStringLiteral("读书会"));
    // The fetched record still has no name; the page puts the general word in its place when it
    // shows the row.
    QCOMPARE(s.shownIn(QStringLiteral("commonGroup_a/b?c"), "commonGroupName"), QStringLiteral("群组"));
    QCOMPARE(s.shownIn(QStringLiteral("commonGroup_a/b?c"), "commonGroupMembers"), QStringLiteral("0 位成员"));
    QCOMPARE(s.shownIn(QStringLiteral("commonGroup_g4"), "commonGroupMembers"), QStringLiteral("0 位成员"));
    QCOMPARE(s.shownIn(QStringLiteral("commonGroup_31"), "commonGroupName"), QStringLiteral("跑团"));
}

// A missing list, a list of the wrong kind and null data all count as success with no groups. Data
// of the wrong kind and a broken body give code -1 and no data, while a refusal keeps the server's
// own code, 403.
void TestCommonGroups::fetchFailureAndEmptyReplies_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<int>("groups"); // -1: none handed back
    QTest::newRow("no groups key") << FakeReply::jsonText(R"({"code":0,"message":"ok","data":{}})") << qint64(0) << 0;
    QTest::newRow("groups not a list")
        << FakeReply::jsonText(R"({"code":0,"message":"ok","data":{"groups":{"id":"g1"}}})") << qint64(0) << 0;
    QTest::newRow("null data") << FakeReply::jsonText(R"({"code":0,"message":"ok","data":null})") << qint64(0) << 0;
    QTest::newRow("data not an object") << FakeReply::jsonText(R"({"code":0,"message":"ok","data":[1]})") << qint64(-1)
                                        << -1;
    QTest::newRow("server refusal") << FakeReply::envelope(403, "无权查看") << qint64(403) << -1;
    QTest::newRow("malformed body") << FakeReply::jsonText("{\"code\":0,") << qint64(-1) << -1;
}

void TestCommonGroups::fetchFailureAndEmptyReplies()
{
    QFETCH(FakeReply, reply);
    QFETCH(qint64, code);
    QFETCH(int, groups);
    GroupsScreen s;
    s.screen.backend.setRoute("GET", kGroupsPath, reply);
    const std::shared_ptr<ApiClient> client = s.screen.container.read(apiClientProvider);
    const ApiResponse<QList<CommonGroup>> answer = finished(fetchCommonGroups(client, heapText("u/1")));
    QCOMPARE(answer.code(), code);
    // -1 tells "no data" from an empty list, whose size is 0. The cast is there because QCOMPARE
    // wants the same type on both sides and size() is wider than int.
    QCOMPARE(answer.data() ? int(answer.data()->size()) : -1, groups);
    QVERIFY(!answer.message().isEmpty());
}

void TestCommonGroups::rowsShowNameCountAndAvatar()
{
    GroupsScreen s;
    const QString server = ApiConfig::serverUrl();
    // The request for "//x/b.png" reaches the server as "/x/b.png".
    s.servePictures({{"/a.png", Qt::darkCyan}, {"/x/b.png", Qt::darkMagenta}, {"/cdn/c.png", Qt::darkYellow}});
    // A full address that still leads to the fake backend, so the case of an absolute avatar is
    // served without an outside network.
    const QString absolute = s.screen.backend.url(QStringLiteral("/cdn/c.png")).toString();
    // One group for each case: a bare path, a rooted path without a name, an absolute address with
    // a name too long for its line, and no avatar.
    QVERIFY(s.open({{heapText("g1"), heapText("读书会"), heapText("a.png"), 12},
                    {heapText("g2"), std::nullopt, heapText("/x/b.png"), 0},
                    {heapText("g3"), heapText("一个名字非常非常长的群组，长到卡片里一行放不下也不会压住箭头"), absolute, 1024},
                    {heapText("g4"), heapText("没有头像"), std::nullopt, 1}},
                   heapText("张伟")));
    QCOMPARE(s.screen.find(QStringLiteral("pageTitle"))->property("text").toString(), QStringLiteral("与 张伟 的共同群组"));
    auto *model = s.screen.page()->findChild<CommonGroupsViewModel *>();
    QVERIFY(model);
    // Checks the model's consistency now and on each later change for as long as it lives, and
    // reports a violation as a failure of this test.
    QAbstractItemModelTester tester(model->rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model->rows()->rowCount(), 4);
    // Looks the role up by its name, so the test does not depend on role numbers.
    const auto avatarOf = [model](int row) {
        return model->rows()->index(row, 0).data(model->rows()->roleNames().key("avatar")).toString();
    };
    QCOMPARE(avatarOf(0), server + QStringLiteral("/a.png"));
    QCOMPARE(avatarOf(1), server + QStringLiteral("//x/b.png"));
    QCOMPARE(avatarOf(2), absolute);
    QCOMPARE(avatarOf(3), QString());
    QCOMPARE(s.shownIn(QStringLiteral("commonGroup_g1"), "commonGroupMembers"), QStringLiteral("12 位成员"));
    QCOMPARE(s.shownIn(QStringLiteral("commonGroup_g2"), "commonGroupName"), QStringLiteral("群组"));
    QVERIFY(!s.screen.find(QStringLiteral("commonGroupsEmpty"))->isVisible());

    // Every row is named and reached by Tab; the back arrow too.
    QVERIFY(s.screen.unnamedFocusables().isEmpty());
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("commonGroupsList")));
    QVERIFY2(!order.isEmpty(), "nothing takes the focus");
    s.screen.grabBothThemes(QStringLiteral("common_groups"));
    // The page draws the groups it was handed; showing them must not ask the server for the list.
    QVERIFY(s.screen.backend.expectNoRequest(kGroupsPath));
}

// Names are percent-encoded as UTF-8, so 群组 becomes %E7%BE%A4%E7%BB%84. In "x&y=z" the & and = are
// encoded too, otherwise the query would split into an extra parameter.
void TestCommonGroups::aRowOpensItsGroupConversation_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name"); // "~": absent
    QTest::addColumn<QString>("location");
    QTest::newRow("named") << "g1" << "读书会" << "/chat/g1?name=%E8%AF%BB%E4%B9%A6%E4%BC%9A&type=group";
    QTest::newRow("no name: 群组, encoded") << "g2" << "~" << "/chat/g2?name=%E7%BE%A4%E7%BB%84&type=group";
    QTest::newRow("an id with / and ? stays in its segment")
        << "a/b?c" << "x&y=z" << "/chat/a%2Fb%3Fc?name=x%26y%3Dz&type=group";
}

void TestCommonGroups::aRowOpensItsGroupConversation()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, location);
    GroupsScreen s;
    s.router->go(QStringLiteral("/home"));
    const std::optional<QString> shownName = name == u"~" ? std::nullopt : std::optional<QString>(name);
    // The row under test comes second, so a click that opened the first row regardless would be
    // noticed.
    QVERIFY(s.open({{heapText("before"), heapText("另一个群"), std::nullopt, 3}, {id, shownName, std::nullopt, 5}},
                   heapText("张伟")));
    QVERIFY(s.screen.click(QStringLiteral("commonGroup_") + id));
    s.screen.settle();
    QCOMPARE(s.router->location(), location);
    const RoutePage &opened = s.router->pages().constLast().route;
    QCOMPARE(opened.page, QStringLiteral("ChatDetailPage"));
    // The inputs hold decoded values: the location carries "a%2Fb%3Fc", but the chat page receives
    // "a/b?c" again.
    QCOMPARE(opened.inputs.value(QStringLiteral("chatId")).toString(), id);
    QCOMPARE(opened.inputs.value(QStringLiteral("name")).toString(), shownName.value_or(QStringLiteral("群组")));
    QCOMPARE(opened.inputs.value(QStringLiteral("chatType")).toString(), QStringLiteral("group"));
}

void TestCommonGroups::noGroupsShowsTheEmptyState()
{
    GroupsScreen s;
    QVERIFY(s.open({}, heapText("一个名字很长很长很长很长很长很长的用户")));
    // The empty state and the list exclude each other: here the first is visible and the second
    // hidden, and with groups the empty state is hidden.
    QVERIFY(s.screen.find(QStringLiteral("commonGroupsEmpty"))->isVisible());
    QVERIFY(s.screen.findText(QStringLiteral("暂无共同群组")));
    QVERIFY(!s.screen.find(QStringLiteral("commonGroupsList"))->isVisible());
    QVERIFY(s.screen.unnamedFocusables().isEmpty());
    s.screen.grabBothThemes(QStringLiteral("common_groups_empty"));
}

void TestCommonGroups::openedOnThePageRoute()
{
    GroupsScreen s;
    s.router->go(QStringLiteral("/home"));
    // The call finishes when its page is closed, not when it is opened. So the result is still
    // missing while the page is on top and is there after the pop.
    const auto closed = started(openCommonGroupsPage(*s.router, {{heapText("g1"), std::nullopt, std::nullopt, 1}},
                                                     heapText("张伟")));
    const PageEntry &top = s.router->pages().constLast();
    QCOMPARE(top.route.page, QStringLiteral("CommonGroupsPage"));
    QCOMPARE(top.route.kind, PageKind::IOSPage);
    QCOMPARE(top.route.inputs.value(QStringLiteral("userName")).toString(), QStringLiteral("张伟"));
    const QVariantList groups = top.route.inputs.value(QStringLiteral("groups")).toList();
    QCOMPARE(groups.size(), 1);
    // The group survives the trip through the page's inputs: the absent name and avatar come back
    // absent, not as empty text.
    QVERIFY(CommonGroup::fromInput(groups.constFirst()) == (CommonGroup{heapText("g1"), std::nullopt, std::nullopt, 1}));
    QVERIFY(!closed->has_value());
    s.router->pop();
    QVERIFY(closed->has_value());
}

// Creates a GUI application, which the pages need. The moc include comes after it because the
// class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestCommonGroups)
#include "tst_common_groups.moc"
