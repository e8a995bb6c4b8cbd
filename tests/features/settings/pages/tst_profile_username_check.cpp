/*
 * Drives the check behind the user name field against a scripted backend and a clock that moves
 * only when a test advances it. Typed names go in through onUsernameChanged, a pause has to run
 * out, one POST carries the name, and the reply becomes a verdict with an optional message. The
 * reply tests share CheckFixture, which turns that verdict into a single word. A route has to be
 * set before the clock passes the pause, since that is when the request leaves. The filter is
 * tested apart from all this, as a plain function from text to text.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "features/settings/pages/profile_page/profile_username_check.h"
#include "support/rest_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kCheckPath = RestFixture::api(QStringLiteral("/user/check-username"));

// The check of a user whose saved name is "ada", over a backend the test scripts.
struct CheckFixture : RestFixture
{
    // The saved name is set before any typing, so every test starts from an editor whose stored
    // name is "ada"; other names count as changes.
    CheckFixture() : check(container->read(apiClientProvider), clock) { check.setOriginal(QStringLiteral("ada")); }

    // Lets the debounce run out and the backend's reply come in.
    void answer()
    {
        // The order matters: there is no request to wait for until the pause has run out. The
        // clock and the backend are then served once more, because the reply can fall due only
        // after the request has reached the backend.
        clock.advance(ProfileUsernameCheck::kDebounce);
        backend.waitIdle();
        clock.runDue();
        backend.waitIdle();
    }
    QString status() const
    {
        // Asked first, so a check under way reads as "checking" whatever verdict is held. The
        // optional is then tested for a value before it is dereferenced.
        if (check.isChecking())
            return QStringLiteral("checking");
        if (!check.isAvailable())
            return QStringLiteral("none");
        return *check.isAvailable() ? QStringLiteral("available") : QStringLiteral("taken");
    }
    QStringList namesSent() const
    {
        QStringList names;
        // Expects each recorded request to hold a JSON object with a string under "username". The
        // list keeps one entry per request, so comparing it also counts the requests.
        for (const RecordedRequest &request : backend.requestsTo(kCheckPath))
            names.append(QString::fromStdString(std::string(request.json->as_object().at("username").as_string())));
        return names;
    }

    // Built after the base and destroyed before it, so the container and the clock it was given
    // outlive it.
    ProfileUsernameCheck check;
};

} // namespace

// The user name field of the own-profile editor: what it keeps, when it asks the server,
// and which answers it takes.
class TestProfileUsernameCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldKeepsOnlyNameCharacters_data();
    void fieldKeepsOnlyNameCharacters();
    void replyDecidesTheStatus_data();
    void replyDecidesTheStatus();
    void savedNameTypedBackAsksNothing();
    void quickTypingAsksOnceForTheLastName();
    void clearedNameWaitsThenAsksNothing();
    void lateReplyForAnOlderNameIsDropped();
    void failedCheckKeepsTheLastMessage();
};

void TestProfileUsernameCheck::fieldKeepsOnlyNameCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("paste with hyphen and space") << "a-b c" << "abc";
    QTest::newRow("all kinds kept") << "Az09_" << "Az09_";
    QTest::newRow("letters outside ASCII") << "名字ab" << "ab";
    QTest::newRow("25 characters: the first 20") << "abcdefghijklmnopqrstuvwxy" << "abcdefghijklmnopqrst";
    // Shows that dropping comes before cutting: the text has 2 hyphens and 22 letters. Cutting to
    // 20 first would leave only 18 letters; dropping first leaves 22, cut to 20.
    QTest::newRow("cut after dropping") << QStringLiteral("--") + QString(22, u'z') << QString(20, u'z');
}

void TestProfileUsernameCheck::fieldKeepsOnlyNameCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(ProfileUsernameCheck::filter(typed), kept);
}

void TestProfileUsernameCheck::replyDecidesTheStatus_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("available") << FakeReply::envelope(0, "ok", boost::json::object{{"available", true}}) << "available"
                               << "<none>";
    QTest::newRow("taken, with its message")
        << FakeReply::envelope(0, "ok", boost::json::object{{"available", false}, {"message", "用户名已被占用"}})
        << "taken" << "用户名已被占用";
    // The text "true" is not the boolean true, so it counts as taken. The data has no message, and
    // the envelope's "ok" is not shown in its place.
    QTest::newRow("available only when exactly true")
        << FakeReply::envelope(0, "ok", boost::json::object{{"available", "true"}}) << "taken" << "<none>";
    QTest::newRow("refused: the reply's message") << FakeReply::envelope(400, "用户名格式不正确", 400) << "taken"
                                                   << "用户名格式不正确";
    // Without data there is no verdict to read, so the name counts as taken and the envelope's own
    // text becomes the message.
    QTest::newRow("success without data") << FakeReply::envelope(0, "无结果") << "taken" << "无结果";
    // Data of the wrong shape gives no verdict at all, unlike a refusal, which gives "taken".
    QTest::newRow("data that cannot be read") << FakeReply::envelope(0, "ok", boost::json::value("oops")) << "none"
                                               << "<none>";
}

void TestProfileUsernameCheck::replyDecidesTheStatus()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, status);
    QFETCH(QString, message);
    CheckFixture f;
    f.backend.setRoute("POST", kCheckPath, reply);
    // "grace" differs from the saved "ada"; the saved name would be settled without a request.
    f.check.onUsernameChanged(QStringLiteral("grace"));
    f.answer();
    QCOMPARE(f.namesSent(), QStringList{QStringLiteral("grace")});
    QCOMPARE(f.status(), status);
    QCOMPARE(f.check.message().value_or(QStringLiteral("<none>")), message);
}

void TestProfileUsernameCheck::savedNameTypedBackAsksNothing()
{
    CheckFixture f;
    f.backend.setRoute("POST", kCheckPath, FakeReply::envelope(0, "ok", boost::json::object{{"available", false}, {"message", "已占用"}}));
    // A taken name comes first, so that there is a verdict and a message for the saved name to
    // wipe.
    f.check.onUsernameChanged(QStringLiteral("adam"));
    f.answer();
    QCOMPARE(f.status(), QStringLiteral("taken"));
    // Forgets the request for "adam", which would otherwise make the check for no requests fail.
    f.backend.clearRequests();
    // Spaces round the saved name count as the saved name.
    f.check.onUsernameChanged(QStringLiteral(" ada "));
    // Read before the clock moves: the saved name clears the verdict at once, with no pause.
    QCOMPARE(f.status(), QStringLiteral("none"));
    QVERIFY(!f.check.message());
    // Runs a whole pause and reply anyway, to show that no check was left waiting.
    f.answer();
    QVERIFY(f.backend.expectNoRequest(kCheckPath));
}

void TestProfileUsernameCheck::quickTypingAsksOnceForTheLastName()
{
    CheckFixture f;
    f.backend.setRoute("POST", kCheckPath,
                       FakeReply::envelope(0, "ok", boost::json::object{{"available", true}}).after(300ms));
    f.check.onUsernameChanged(QStringLiteral("ab"));
    QCOMPARE(f.status(), QStringLiteral("checking"));
    f.clock.advance(400ms);
    // Typing again restarts the pause. The first key was at 0 ms and this one is at 400 ms, so the
    // request is due at 900 ms rather than 500 ms. The 499 ms step stops at 899 ms, past the first
    // deadline, and still nothing may have been sent.
    f.check.onUsernameChanged(QStringLiteral("abc"));
    f.clock.advance(499ms);
    QVERIFY(f.backend.expectNoRequest(kCheckPath));
    QCOMPARE(f.status(), QStringLiteral("checking"));
    f.clock.advance(1ms);
    QVERIFY(f.backend.waitForRequests(kCheckPath));
    // The ring stays until the reply is in.
    f.backend.waitIdle();
    QCOMPARE(f.status(), QStringLiteral("checking"));
    f.clock.advance(300ms);
    f.backend.waitIdle();
    QCOMPARE(f.namesSent(), QStringList{QStringLiteral("abc")});
    QCOMPARE(f.status(), QStringLiteral("available"));
}

void TestProfileUsernameCheck::clearedNameWaitsThenAsksNothing()
{
    CheckFixture f;
    // An empty name differs from "ada", so it goes through the pause like other typing; only when
    // the 500 ms are over is it settled, without a request. No route is set because none should be
    // needed.
    f.check.onUsernameChanged(QString());
    QCOMPARE(f.status(), QStringLiteral("checking"));
    f.clock.advance(499ms);
    QCOMPARE(f.status(), QStringLiteral("checking"));
    f.clock.advance(1ms);
    QCOMPARE(f.status(), QStringLiteral("none"));
    QVERIFY(f.backend.expectNoRequest(kCheckPath));
}

void TestProfileUsernameCheck::lateReplyForAnOlderNameIsDropped()
{
    CheckFixture f;
    f.backend.setRoute("POST", kCheckPath,
                       FakeReply::envelope(0, "ok", boost::json::object{{"available", true}}).after(2s));
    f.check.onUsernameChanged(QStringLiteral("ab"));
    f.clock.advance(ProfileUsernameCheck::kDebounce);
    QVERIFY(f.backend.waitForRequests(kCheckPath));
    f.backend.waitIdle();
    // "abc" is typed while "ab" is asked about; its own check waits for its pause.
    f.check.onUsernameChanged(QStringLiteral("abc"));
    // The second route gives the opposite verdict, so the status at the end tells whose reply was
    // used.
    f.backend.setRoute("POST", kCheckPath,
                       FakeReply::envelope(0, "ok", boost::json::object{{"available", false}, {"message", "已占用"}}).after(2s));
    // These two seconds cover both the end of the pause for "abc" and the reply to "ab". That
    // reply says available; a status still at "checking" shows it was not taken.
    f.clock.advance(2s);
    f.backend.waitIdle();
    QCOMPARE(f.namesSent(), (QStringList{QStringLiteral("ab"), QStringLiteral("abc")}));
    QCOMPARE(f.status(), QStringLiteral("checking"));
    f.clock.advance(2s);
    f.backend.waitIdle();
    QCOMPARE(f.status(), QStringLiteral("taken"));
    QCOMPARE(f.check.message(), std::optional<QString>(QStringLiteral("已占用")));
}

void TestProfileUsernameCheck::failedCheckKeepsTheLastMessage()
{
    CheckFixture f;
    // The replies are used in turn: "bob" gets the taken verdict, "bobby" gets data that is an
    // array instead of an object.
    f.backend.setRoute("POST", kCheckPath,
                       QList<FakeReply>{FakeReply::envelope(0, "ok", boost::json::object{{"available", false}, {"message", "已占用"}}),
                                        FakeReply::jsonText(R"({"code":0,"data":[1,2]})")});
    f.check.onUsernameChanged(QStringLiteral("bob"));
    f.answer();
    f.check.onUsernameChanged(QStringLiteral("bobby"));
    f.answer();
    // The unreadable reply clears the verdict of "bob" but leaves its message standing, so status
    // and message have to be checked separately.
    QCOMPARE(f.status(), QStringLiteral("none"));
    QCOMPARE(f.check.message(), std::optional<QString>(QStringLiteral("已占用")));
}

QTEST_MAIN(TestProfileUsernameCheck)
#include "tst_profile_username_check.moc"
