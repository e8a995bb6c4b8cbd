/*
 * Tests the page where a signed-in user picks a profile background and a nickname colour, stored
 * together as one string such as "bg:5,name:9". PersonalizationScreen signs a user in without a
 * login request, pushes the page's route over home and loads the QML; the route tells whether the
 * page is still open, while the items show what it displays. A save is a PUT followed, if
 * accepted, by a GET on the same path, whose user replaces the one in AuthService. Tests that save
 * script both answers first through answerSaves(), and some hold the replies back to look at the
 * time in between.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"
#include "shared/utils/snackbar_utils.h"
#include "support/argb_list.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

const QString kMePath = QStringLiteral("/api/v1/user/me");

// The personalization page of a signed-in user, pushed over the home page as the profile
// editor opens it; "/user/me" answers as the test scripts it.
struct PersonalizationScreen
{
    // Declared before the shared pointers taken from its container, and so destroyed after them.
    ScreenFixture screen{QSize(520, 1100)};
    RecordingHaptics haptics;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AuthService> auth;
    User user;

    explicit PersonalizationScreen(std::optional<QString> nicknameColor, QString nickname = QStringLiteral("Ada"))
    {
        // Comes before the router is read below, so that the provider hands out the table-only
        // router.
        useTableOnlyRouter(screen.container);
        // Startup is over before the auth state is set, so its work cannot interfere with the
        // signed-in user below.
        screen.waitForStartup();
        router = screen.container.read(appRouterProvider);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        auth = screen.container.read(authServiceProvider);
        user.id = QStringLiteral("1");
        user.uuid = QStringLiteral("uuid-1");
        user.username = QStringLiteral("ada");
        user.nickname = nickname;
        // std::nullopt stands for a user with no stored colour, which is distinct from a stored
        // string.
        user.nicknameColor = nicknameColor;
        AuthState state;
        state.status = AuthStatus::Authenticated;
        state.user = user;
        state.token = QStringLiteral("token");
        auth->setState(state);
        // Gives the page something to lie on, so closing it has a place to return to.
        router->go(QStringLiteral("/home"));
    }
    ~PersonalizationScreen() { bars->removeHost(); }

    bool open()
    {
        // The task from push() is kept, not awaited, so the test can go on while the page is up.
        // The push adds the route entry and the load below builds the items; both are needed
        // before a test can use the page.
        opening.emplace(router->push(QStringLiteral("/settings/personalization")));
        if (!screen.load(QStringLiteral("Lanmere.Settings"), QStringLiteral("PersonalizationPage")))
            return false;
        screen.settle();
        return pageOnTop();
    }
    // The refreshed user the server hands back after a save.
    void answerSaves(FakeReply put)
    {
        User saved = user;
        // Differs from every choice the tests send, so finding this value in the auth state proves
        // that it came from the reload and was not copied from the request.
        saved.nicknameColor = QStringLiteral("bg:3,name:12");
        screen.backend.setRoute("PUT", kMePath, std::move(put));
        // The GET answers under the same path as the PUT, which is why the counting helpers below
        // filter by method as well as path.
        screen.backend.setRoute("GET", kMePath, FakeReply::envelope(0, "ok", boost::json::value(saved.toJson())));
    }
    // The page routes inside the home shell, so its entry is known by its location.
    bool pageOnTop() const { return router->pages().constLast().location == QStringLiteral("/settings/personalization"); }
    int marked(const char *prefix, int count) const
    {
        // Gives the index of the one selected swatch, or -1 when none or more than one is
        // selected. With 2 and 5 both selected, found becomes 2 and the loop returns -1 on
        // reaching 5, so a comparison with a real index also proves that the mark is unique.
        int found = -1;
        for (int index = 0; index < count; ++index) {
            if (!screen.find(QLatin1String(prefix) + QString::number(index))->property("selected").toBool())
                continue;
            if (found >= 0)
                return -1;
            found = index;
        }
        return found;
    }
    // Eight backgrounds give indexes 0 to 7, and the sixteen name colours below give 0 to 15.
    int markedBackground() const { return marked("backgroundSwatch_", 8); }
    int markedName() const { return marked("nameSwatch_", 16); }
    QList<QByteArray> putBodies() const
    {
        // Kept in sending order, so a test can check both how many saves went out and what each
        // carried.
        QList<QByteArray> bodies;
        for (const RecordedRequest &request : screen.backend.requests()) {
            if (request.method == "PUT" && request.path == kMePath)
                bodies.append(request.body);
        }
        return bodies;
    }
    int userReloads() const
    {
        int count = 0;
        for (const RecordedRequest &request : screen.backend.requests())
            count += request.method == "GET" && request.path == kMePath ? 1 : 0;
        return count;
    }

    // Empty until open() runs. Being the last member, it is destroyed first, while the router and
    // the container still exist.
    std::optional<QCoro::Task<QVariant>> opening;
};

} // namespace

// The personalization page: the stored choice marked, a live preview, and what a save does
// when it is taken, refused, pressed twice or outlives the page.
class TestPersonalizationPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheStoredChoice_data();
    void opensOnTheStoredChoice();
    void previewFollowsTheSwatches();
    void emptyNicknameWithoutPicture();
    void saveSendsBothTokensAndCloses();
    void refusedSaveKeepsThePageOpen();
    void secondPressWhileSavingSendsNothing();
    void saveEndingAfterThePageClosedShowsNothing();
};

void TestPersonalizationPage::opensOnTheStoredChoice_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("name");
    QTest::newRow("gradient name") << "bg:5,name:9" << 5 << 9;
    // Of two name tokens the later one counts, giving 4 and not 2. Background 12 is above the
    // highest index and is brought down to 7.
    QTest::newRow("last name token, clamped background") << "name:2,bg:12,name:4" << 7 << 4;
    // A negative background is raised to 0, and a missing name token also gives 0.
    QTest::newRow("negative background") << "bg:-3" << 0 << 0;
    QTest::newRow("nothing stored") << "" << 0 << 0;
}

void TestPersonalizationPage::opensOnTheStoredChoice()
{
    QFETCH(QString, stored);
    QFETCH(int, background);
    QFETCH(int, name);
    PersonalizationScreen s(stored);
    QVERIFY(s.open());
    QCOMPARE(s.markedBackground(), background);
    QCOMPARE(s.markedName(), name);
    // The page opens from the user already held in AuthService, without asking the server.
    QVERIFY(s.screen.backend.expectNoRequest(kMePath));
    // The appearance, the texts and the tab order are checked for one row only; the others are
    // about parsing.
    if (stored != u"bg:5,name:9")
        return;
    // Background 5 runs 4ECDC4 to 009688 and name 9 is the 54C7A6 to B8E986 gradient.
    QCOMPARE(argbOf(s.screen.find(QStringLiteral("previewBackground"))->property("colors")),
             (QList<quint32>{0xFF4ECDC4, 0xFF009688}));
    QQuickItem *gradientName = s.screen.find(QStringLiteral("previewGradientName"));
    QVERIFY(gradientName->isVisible());
    // The preview has two name items, one for gradients and one for single colours, and just one
    // may be visible.
    QVERIFY(!s.screen.find(QStringLiteral("previewName"))->isVisible());
    QCOMPARE(gradientName->property("startColor").value<QColor>(), QColor(0xFF54C7A6u));
    QCOMPARE(gradientName->property("endColor").value<QColor>(), QColor(0xFFB8E986u));
    QCOMPARE(gradientName->property("text").toString(), QStringLiteral("Ada"));
    // The letter comes from the nickname: "Ada" gives "A".
    QCOMPARE(s.screen.find(QStringLiteral("previewLetter"))->property("text").toString(), QStringLiteral("A"));
    for (const char *text : {"个性化设置", "资料背景", "其他人查看您的资料时会看到此背景", "昵称颜色", "在群聊和频道中显示的昵称颜色", "保存"})
        QVERIFY2(s.screen.findText(QString::fromUtf8(text)), text);
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("personalization_gradient"));
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u' ')));
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("backgroundSwatch_0")));
    // The backgrounds, the name colours, then "保存".
    QStringList expected;
    for (int index = 0; index < 8; ++index)
        expected.append(QStringLiteral("backgroundSwatch_%1").arg(index));
    for (int index = 0; index < 16; ++index)
        expected.append(QStringLiteral("nameSwatch_%1").arg(index));
    expected.append(QStringLiteral("personalizationSave"));
    // Compares the first 8 + 16 + 1 = 25 stops and leaves open what follows the save button.
    QCOMPARE(order.mid(0, expected.size()), expected);
}

void TestPersonalizationPage::previewFollowsTheSwatches()
{
    // No stored colour, and a nickname long enough to show in the images how the preview copes
    // with it.
    PersonalizationScreen s(std::nullopt, QStringLiteral("一个很长很长的昵称用来看看预览里名字放不放得下 Long nickname"));
    QVERIFY(s.open());
    QVERIFY(s.screen.click(QStringLiteral("backgroundSwatch_2")));
    QVERIFY(s.screen.click(QStringLiteral("nameSwatch_3")));
    s.screen.settle();
    QCOMPARE(s.haptics.calls, (QStringList{"selection", "selection"}));
    QCOMPARE(s.markedBackground(), 2);
    QCOMPARE(s.markedName(), 3);
    QCOMPARE(argbOf(s.screen.find(QStringLiteral("previewBackground"))->property("colors")),
             (QList<quint32>{0xFFFFB347, 0xFFFF8008}));
    // The letter circle takes the first of the two background colours, FFB347.
    QCOMPARE(s.screen.find(QStringLiteral("previewLetterCircle"))->property("color").value<QColor>(), QColor(0xFFFFB347u));
    QQuickItem *name = s.screen.find(QStringLiteral("previewName"));
    QVERIFY(name->isVisible());
    // The reverse of the gradient case: name colour 3 is a single colour, so the plain item shows.
    QVERIFY(!s.screen.find(QStringLiteral("previewGradientName"))->isVisible());
    QCOMPARE(name->property("color").value<QColor>(), QColor(0xFFE05656u));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("personalization_single_colour"));
    // Nothing goes to the server until "保存".
    QVERIFY(s.screen.backend.expectNoRequest(kMePath));
}

void TestPersonalizationPage::emptyNicknameWithoutPicture()
{
    PersonalizationScreen s(QStringLiteral("bg:4"), QString());
    QVERIFY(s.open());
    // Without a nickname the circle falls back to "?", while the name itself stays blank instead
    // of getting a placeholder.
    QCOMPARE(s.screen.find(QStringLiteral("previewLetter"))->property("text").toString(), QStringLiteral("?"));
    QCOMPARE(s.screen.find(QStringLiteral("previewLetterCircle"))->property("color").value<QColor>(), QColor(0xFFA18CD1u));
    QCOMPARE(s.screen.find(QStringLiteral("previewName"))->property("text").toString(), QString());
    QVERIFY(!s.screen.find(QStringLiteral("previewAvatar"))->isVisible());
    s.screen.movePointerAway();
    s.screen.grab(QStringLiteral("personalization_empty_name_light"));
}

void TestPersonalizationPage::saveSendsBothTokensAndCloses()
{
    PersonalizationScreen s(std::nullopt);
    s.answerSaves(FakeReply::envelope(0, "ok"));
    QVERIFY(s.open());
    QVERIFY(s.screen.click(QStringLiteral("personalizationSave")));
    s.screen.settle();
    // Nothing was picked, yet both tokens are sent with their starting index 0, so the stored
    // string is complete.
    QCOMPARE(s.putBodies(), QList<QByteArray>{R"({"nickname_color":"bg:0,name:0"})"});
    QCOMPARE(s.userReloads(), 1);
    // The auth state holds the reloaded user, not the "bg:0,name:0" that was just sent.
    QCOMPARE(s.auth->state().user->nicknameColor, std::optional<QString>(QStringLiteral("bg:3,name:12")));
    QCOMPARE(s.haptics.calls, QStringList{"medium"});
    QVERIFY(!s.pageOnTop());
    QVERIFY(barTexts(*s.bars).isEmpty());
}

void TestPersonalizationPage::refusedSaveKeepsThePageOpen()
{
    PersonalizationScreen s(QStringLiteral("bg:1,name:2"));
    s.answerSaves(FakeReply::envelope(400, "昵称颜色无效", 400));
    QVERIFY(s.open());
    QVERIFY(s.screen.click(QStringLiteral("nameSwatch_8")));
    QVERIFY(s.screen.click(QStringLiteral("personalizationSave")));
    s.screen.settle();
    // Only the name was changed, from 2 to 8; the stored background 1 is sent along, or the save
    // would lose it.
    QCOMPARE(s.putBodies(), QList<QByteArray>{R"({"nickname_color":"bg:1,name:8"})"});
    QCOMPARE(barTexts(*s.bars), QStringList{QStringLiteral("保存失败: Exception: 昵称颜色无效")});
    QCOMPARE(s.bars->state().constLast().colour, QColor(0xFFE53935u));
    QCOMPARE(s.bars->state().constLast().form, SnackBarForm::floating);
    QVERIFY(s.pageOnTop());
    // A refusal skips the reload, so the user in AuthService is left alone.
    QCOMPARE(s.userReloads(), 0);
    // The button works again and the unsaved choice stays marked, so the user can retry. The
    // "medium" haptic of a successful save is absent.
    QVERIFY(s.screen.find(QStringLiteral("personalizationSave"))->isEnabled());
    QCOMPARE(s.markedName(), 8);
    QCOMPARE(s.haptics.calls, QStringList{"selection"});
}

void TestPersonalizationPage::secondPressWhileSavingSendsNothing()
{
    PersonalizationScreen s(QStringLiteral("bg:6,name:1"));
    s.answerSaves(FakeReply::envelope(0, "ok"));
    // Can be set before opening, because the page sends nothing to this path until the save.
    s.screen.backend.setHangAll(true);
    QVERIFY(s.open());
    QVERIFY(s.screen.click(QStringLiteral("personalizationSave")));
    // Waits for the PUT to reach the backend, so the checks below see the page in the middle of a
    // save.
    QVERIFY(s.screen.backend.waitForRequests(kMePath));
    QQuickItem *save = s.screen.find(QStringLiteral("personalizationSave"));
    QVERIFY(!save->isEnabled());
    QVERIFY(s.screen.find(QStringLiteral("personalizationSaveSpinner"))->isVisible());
    s.screen.grab(QStringLiteral("personalization_saving_light"));
    // Presses the centre of the button through the window, then tries Return, so both the pointer
    // and the keyboard are covered while the button is disabled.
    QTest::mouseClick(&s.screen.window(), Qt::LeftButton, Qt::NoModifier,
                      save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint());
    s.screen.key(Qt::Key_Return);
    QCOMPARE(s.putBodies().size(), 1);

    // Hanging is switched off before the release; otherwise the GET that follows the PUT would be
    // held back in its turn.
    s.screen.backend.setHangAll(false);
    s.screen.backend.releaseHung();
    s.screen.settle();
    QCOMPARE(s.putBodies(), QList<QByteArray>{R"({"nickname_color":"bg:6,name:1"})"});
    QVERIFY(!s.pageOnTop());
}

void TestPersonalizationPage::saveEndingAfterThePageClosedShowsNothing()
{
    PersonalizationScreen s(QStringLiteral("bg:2,name:5"));
    s.answerSaves(FakeReply::envelope(0, "ok"));
    s.screen.backend.setHangAll(true);
    QVERIFY(s.open());
    QVERIFY(s.screen.click(QStringLiteral("personalizationSave")));
    QVERIFY(s.screen.backend.waitForRequests(kMePath));
    // Left by the back arrow while the save is under way.
    s.router->pop();
    // Popping removes the route entry and unloading removes the items, so the reply arrives with
    // no page left to act on it.
    s.screen.unload();
    s.screen.backend.setHangAll(false);
    s.screen.backend.releaseHung();
    s.screen.settle();
    // The save outlives the page: the reload still runs and the auth state is still updated, while
    // the page's bar and haptic are left out.
    QCOMPARE(s.userReloads(), 1);
    QCOMPARE(s.auth->state().user->nicknameColor, std::optional<QString>(QStringLiteral("bg:3,name:12")));
    QVERIFY(barTexts(*s.bars).isEmpty());
    QVERIFY(s.haptics.calls.isEmpty());
    QVERIFY(!s.pageOnTop());
}

// The include below brings in the moc output that Q_OBJECT needs for a class declared in a source
// file.
QTEST_MAIN(TestPersonalizationPage)
#include "tst_personalization_page.moc"
