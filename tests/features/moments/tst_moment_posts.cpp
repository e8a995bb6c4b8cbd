/*
 * Checks the moments view model without a window: comments, likes, publishing, start-up and
 * disposal, all against a fake backend. A test sets its routes first, then makes the view model
 * and either waits for a call with finished or keeps it open with started. Replies marked with
 * after are held until the fixture's clock is advanced, which lets a test act while a request is
 * on its way. Results are judged by the returned value, the view model's state and the requests
 * that the backend recorded.
 */
#include <QtTest>

#include <boost/json/serialize.hpp>

#include "features/moments/moments_fixture.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kPublishPath = RestFixture::api(QStringLiteral("/moment/publish"));

// Builds a comment as the server would send it, with a numeric id and a text made from it: 9 gives
// id 9 and content "c9". The view model hands ids back as strings, so tests expect "1" for 1.
boost::json::object commentJson(int n)
{
    return {{"id", n}, {"user_id", 7}, {"user_name", "Ann"}, {"content", "c" + std::to_string(n)}};
}

} // namespace

// Comments, likes that wait for the server, publishing and the joined start-up.
class TestMomentPosts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void comments_data();
    void comments();
    void addedCommentCountsOnEveryCopy();
    void refusedComment_data();
    void refusedComment();
    void likeWithState_data();
    void likeWithState();
    void secondLikeWithStateWhileOneRuns();
    void publishBody_data();
    void publishBody();
    void publishVerdict_data();
    void publishVerdict();
    void overlappingInitializeLoadsOnce();
    void pageAfterDisposeChangesNothing();
    void diagnosticTexts();
};

void TestMomentPosts::comments_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QStringList>("ids");
    // Boost.JSON makes an array of a brace list unless each element is itself a pair starting with
    // a string, so these two objects become a two-element array.
    QTest::newRow("two") << FakeReply::envelope(0, "ok", boost::json::object{{"list", {commentJson(1), commentJson(2)}}})
                         << QStringList{"1", "2"};
    QTest::newRow("no list") << FakeReply::envelope(0, "ok", boost::json::object{}) << QStringList{};
    // A refusal gives the same empty list as a moment without comments, and the caller cannot tell
    // them apart from the result.
    QTest::newRow("refused") << FakeReply::envelope(500, "busy") << QStringList{};
    QTest::newRow("no data") << FakeReply::envelope(0, "ok") << QStringList{};
    // One unreadable element costs the whole list: the good comment 1 is dropped along with the 5.
    QTest::newRow("malformed element") << FakeReply::envelope(0, "ok", boost::json::object{{"list", {commentJson(1), 5}}})
                                       << QStringList{};
    QTest::newRow("data not an object") << FakeReply::envelope(0, "ok", boost::json::array{commentJson(1)}) << QStringList{};
}

void TestMomentPosts::comments()
{
    QFETCH(FakeReply, reply);
    QFETCH(QStringList, ids);
    MomentsFixture f;
    f.backend.setRoute("GET", momentPath("m1/comments"), reply);
    const auto moments = f.moments();
    // A copy taken before the call. Comparing it afterwards shows that reading comments leaves the
    // shared state alone, with no error stored even when the server refuses.
    const MomentState before = moments->state();
    const QList<Comment> got = finished(moments->getComments(QStringLiteral("m1")));
    QStringList gotIds;
    for (const Comment &comment : got)
        gotIds.append(comment.id);
    QCOMPARE(gotIds, ids);
    QCOMPARE(moments->state(), before);
    const RecordedRequest sent = f.backend.requestsTo(momentPath("m1/comments")).constFirst();
    // The call names only the moment, so page 1 and size 20 are its defaults.
    QCOMPARE(sent.queryValue(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(sent.queryValue(QStringLiteral("page_size")), QStringLiteral("20"));
}

void TestMomentPosts::addedCommentCountsOnEveryCopy()
{
    MomentsFixture f;
    // The same moment on two pages: both copies count the comment.
    f.backend.setRoute("GET", kListPath, feedReply({momentJson(1, 1, {{"comment_count", 4}}), momentJson(2),
                                                    momentJson(1, 1, {{"comment_count", 4}})}));
    f.backend.setRoute("POST", momentPath("m1/comment"), FakeReply::envelope(0, "ok", commentJson(9)));
    const auto moments = f.moments();
    finished(moments->loadMoments());

    const std::optional<Comment> made = finished(moments->addComment(QStringLiteral("m1"), QStringLiteral("  ")));
    // The returned comment is built from the server's answer, which is why its content is "c9" and
    // not the blanks that were sent.
    QVERIFY(made);
    QCOMPARE(made->content, QStringLiteral("c9"));
    QCOMPARE(moments->state().moments.at(0).commentCount, 5);
    // The moment between the two copies has another id and stays at 0, while both copies of m1 go
    // from 4 to 5.
    QCOMPARE(moments->state().moments.at(1).commentCount, 0);
    QCOMPARE(moments->state().moments.at(2).commentCount, 5);
    // Blanks go as typed.
    QCOMPARE(boost::json::serialize(*f.backend.requestsTo(momentPath("m1/comment")).constFirst().json),
             std::string(R"({"content":"  "})"));
}

void TestMomentPosts::refusedComment_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");
    QTest::newRow("refused") << FakeReply::envelope(403, "禁止评论") << "禁止评论";
    // Code 0 alone is not success: without a comment in the data the call fails, and the server's
    // message becomes the error.
    QTest::newRow("accepted without data") << FakeReply::envelope(0, "审核中") << "审核中";
    // With no answer there is no server message to show, so a fixed text takes its place. The
    // unreadable comment below, whose user_name is a number, ends in the same text.
    QTest::newRow("no answer") << FakeReply::dropped() << "评论失败，请检查网络连接";
    QTest::newRow("accepted, unreadable comment")
        << FakeReply::envelope(0, "ok", boost::json::object{{"id", 9}, {"user_name", 5}}) << "评论失败，请检查网络连接";
}

void TestMomentPosts::refusedComment()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    MomentsFixture f;
    f.backend.setRoute("GET", kListPath, feedReply({momentJson(1, 1, {{"comment_count", 4}})}));
    f.backend.setRoute("POST", momentPath("m1/comment"), reply);
    const auto moments = f.moments();
    finished(moments->loadMoments());
    QCOMPARE(finished(moments->addComment(QStringLiteral("m1"), QStringLiteral("hi"))), std::nullopt);
    // The count stays at the loaded 4, so a failed comment leaves no trace in the feed.
    QCOMPARE(moments->state().moments.at(0).commentCount, 4);
    QCOMPARE(moments->state().error, std::optional<QString>(error));
}

void TestMomentPosts::likeWithState_data()
{
    QTest::addColumn<QString>("id");
    // The liked state that the calling page shows. The answer column is the state it should show
    // afterwards, so a refused call must give this value back.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("feedCount"); // the first feed entry's like count after
    // The feed holds only m1, with 2 likes: an accepted like makes 3 and an accepted unlike makes
    // 1. Refusals and likes for x9, which is not in the feed, leave it at 2.
    QTest::newRow("like in feed") << "m1" << false << 0 << true << 3;
    QTest::newRow("unlike in feed") << "m1" << true << 0 << false << 1;
    QTest::newRow("refused in feed") << "m1" << false << 403 << false << 2;
    QTest::newRow("like outside feed") << "x9" << false << 0 << true << 2;
    QTest::newRow("refused outside feed") << "x9" << true << 500 << true << 2;
}

void TestMomentPosts::likeWithState()
{
    QFETCH(QString, id);
    QFETCH(bool, shown);
    QFETCH(int, code);
    QFETCH(bool, answer);
    QFETCH(int, feedCount);
    MomentsFixture f;
    f.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 1)));
    // The caller's flag picks the path, not the feed's own copy: the same m1 is sent to /like or
    // /unlike depending on shown.
    const QString sentPath = momentPath(id + (shown ? "/unlike" : "/like"));
    f.backend.setRoute("POST", sentPath, FakeReply::envelope(code, "x"));
    const auto moments = f.moments();
    finished(moments->loadMoments());
    const bool before = moments->state().moments.at(0).isLiked;

    QCOMPARE(finished(moments->toggleLikeWithState(id, shown)), answer);
    QCOMPARE(f.backend.requestCount(sentPath), 1);
    QCOMPARE(moments->state().moments.at(0).likeCount, feedCount);
    // Only an accepted like for m1 may change the feed entry. For x9, or with a code such as 403,
    // the flag must equal the one read before the call.
    if (id != QLatin1String("m1") || code != 0)
        QCOMPARE(moments->state().moments.at(0).isLiked, before);
    else
        QCOMPARE(moments->state().moments.at(0).isLiked, answer);
    // The id must leave the running set after a refusal as well as after a success.
    QVERIFY(moments->likesInFlight().isEmpty());
}

void TestMomentPosts::secondLikeWithStateWhileOneRuns()
{
    MomentsFixture f;
    f.backend.setRoute("POST", momentPath("x9/like"), FakeReply::envelope(0, "ok").after(1s));
    const auto moments = f.moments();
    // Gives a holder that stays empty until the call has ended, so the test can go on while the
    // reply is being held.
    const auto first = started(moments->toggleLikeWithState(QStringLiteral("x9"), false));
    QVERIFY(f.backend.waitForRequests(momentPath("x9/like")));
    // Neither this page nor the feed's optimistic like sends a second request.
    QCOMPARE(finished(moments->toggleLikeWithState(QStringLiteral("x9"), false)), false);
    finished(moments->toggleLike(QStringLiteral("x9")));
    QVERIFY(f.backend.waitIdle());
    QVERIFY(f.backend.expectNoRequest(momentPath("x9")));
    QCOMPARE(f.backend.requestCount(momentPath("x9/like")), 1);
    f.clock.advance(1s);
    // Advancing the clock only releases the reply. The event loop still has to deliver it, so this
    // polls and does not check just once.
    QTRY_VERIFY(first->has_value());
    QCOMPARE(**first, true);
}

void TestMomentPosts::publishBody_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("thumbnail"); // "-" for none
    QTest::addColumn<QString>("body");
    // The enum value goes out one higher: 1 becomes content_type 2, and 2 becomes 3. The bodies
    // are compared as text, so the order of the keys counts, and a missing thumbnail leaves the
    // key out instead of sending null.
    QTest::newRow("image, public")
        << 1 << "-"
        << R"({"content":"hi","content_type":2,"media_urls":["a.jpg","b.jpg"],"topics":["tea"],"visibility":1})";
    QTest::newRow("video with thumbnail")
        << 2 << "t.jpg"
        << R"({"content":"hi","content_type":3,"media_urls":["a.jpg","b.jpg"],"video_thumbnail":"t.jpg","topics":["tea"],"visibility":1})";
}

void TestMomentPosts::publishBody()
{
    QFETCH(int, type);
    QFETCH(QString, thumbnail);
    QFETCH(QString, body);
    MomentsFixture f;
    // Status 0 means under review, which does not reload the feed, so no list route is needed.
    f.backend.setRoute("POST", kPublishPath, FakeReply::envelope(0, "ok", boost::json::object{{"status", 0}}));
    const auto moments = f.moments();
    const std::optional<QString> thumb = thumbnail == QLatin1String("-") ? std::nullopt : std::optional(thumbnail);
    QVERIFY(finished(moments->publishMoment(QStringLiteral("hi"), MomentContentType(type), {"a.jpg", "b.jpg"}, {"tea"},
                                            thumb, MomentVisibility::public_)));
    QCOMPARE(QString::fromStdString(boost::json::serialize(*f.backend.requestsTo(kPublishPath).constFirst().json)), body);
}

void TestMomentPosts::publishVerdict_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("success"); // "" for none
    QTest::addColumn<QString>("error");   // "" for none
    QTest::addColumn<bool>("reloads");
    // A bare "success" or an empty message is replaced by the fixed review text, while any other
    // wording, as in the row with its own message, is shown as it came.
    QTest::newRow("review, success") << FakeReply::envelope(0, "success", boost::json::object{{"status", 0}}) << true
                                     << "动态已提交审核" << "" << false;
    QTest::newRow("review, empty message") << FakeReply::envelope(0, "", boost::json::object{{"status", 0}}) << true
                                           << "动态已提交审核" << "" << false;
    QTest::newRow("review, own message") << FakeReply::envelope(0, "等待审核", boost::json::object{{"status", 0}})
                                         << true << "等待审核" << "" << false;
    // Once published, the server's "ok" is not shown. The fixed text is used and the feed is
    // loaded again so that the new post can appear.
    QTest::newRow("published") << FakeReply::envelope(0, "ok", boost::json::object{{"status", 1}}) << true << "发布成功"
                               << "" << true;
    // Only a numeric status 0 inside an object counts as under review. An array, or the text "0"
    // in the next row, is treated as published and reloads the feed.
    QTest::newRow("data not an object") << FakeReply::envelope(0, "success", boost::json::array{0}) << true << "发布成功"
                                        << "" << true;
    QTest::newRow("status as text") << FakeReply::envelope(0, "success", boost::json::object{{"status", "0"}}) << true
                                    << "发布成功" << "" << true;
    QTest::newRow("refused") << FakeReply::envelope(400, "内容违规") << false << "" << "内容违规" << false;
    // A refusal shows the server's message, or this fallback when that is empty. The network text
    // is kept for a lost connection or a reply that is no envelope.
    QTest::newRow("refused, empty message") << FakeReply::envelope(400, "") << false << "" << "发布失败，请重试" << false;
    QTest::newRow("network") << FakeReply::dropped() << false << "" << "发布失败，请检查网络连接" << false;
    QTest::newRow("not an envelope") << FakeReply::raw("<html>busy</html>", "text/html") << false << ""
                                     << "发布失败，请检查网络连接" << false;
}

void TestMomentPosts::publishVerdict()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, accepted);
    QFETCH(QString, success);
    QFETCH(QString, error);
    QFETCH(bool, reloads);
    MomentsFixture f;
    // The replies are used in order. The first load fails and leaves an old error and an empty
    // feed, and only a reload gets the two moments.
    f.backend.setRoute("GET", kListPath, QList<FakeReply>{FakeReply::envelope(500, "old failure"), feedReply(momentRange(1, 2))});
    f.backend.setRoute("POST", kPublishPath, reply);
    const auto moments = f.moments();
    finished(moments->loadMoments());
    // The old error has to be there first, or the accepted rows could not show that publishing
    // clears it.
    QVERIFY(moments->state().error);
    f.clock.advance(1s); // past the list's repeat guard

    QCOMPARE(finished(moments->publishMoment(QStringLiteral("hi"), MomentContentType::text, {}, {}, std::nullopt,
                                             MomentVisibility::private_)),
             accepted);
    const MomentState &state = moments->state();
    QCOMPARE(state.successMessage.value_or(QString()), success);
    if (!error.isEmpty())
        QCOMPARE(state.error, std::optional<QString>(error));
    else
        QCOMPARE(state.error, std::nullopt);
    // One request is the failed first load, and a second one appears only after a reload. The feed
    // size follows: 2 moments with it, 0 without.
    QCOMPARE(f.backend.requestCount(kListPath), reloads ? 2 : 1);
    QCOMPARE(state.moments.size(), reloads ? 2 : 0);

    // Clears both messages, whichever of them the row has set.
    moments->clearPublishFeedback();
    QCOMPARE(moments->state().successMessage, std::nullopt);
    QCOMPARE(moments->state().error, std::nullopt);
}

void TestMomentPosts::overlappingInitializeLoadsOnce()
{
    MomentsFixture f;
    f.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 2)).after(1s));
    const auto moments = f.moments();
    const auto first = started(moments->initialize());
    // Started while the first call still waits for the held list reply. Both calls must end, yet
    // the list and the topics are each asked for once.
    const auto second = started(moments->initialize());
    QVERIFY(f.backend.waitForRequests(kListPath));
    f.clock.advance(1s);
    QTRY_VERIFY(first->has_value() && second->has_value());
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(kListPath), 1);
    QCOMPARE(f.backend.requestCount(kTopicsPath), 1);
    QCOMPARE(f.feedIds(), (QStringList{"m1", "m2"}));
}

void TestMomentPosts::pageAfterDisposeChangesNothing()
{
    MomentsFixture f;
    // The first page comes at once. The second is held for a second of the fixture's clock,
    // leaving time to dispose while it is under way.
    f.backend.setRoute("GET", kListPath, QList<FakeReply>{feedReply(momentRange(1, 20)), feedReply(momentRange(21, 20)).after(1s)});
    const auto moments = f.moments();
    finished(moments->loadMoments());
    const auto paging = started(moments->loadMoreMoments());
    // Waits until the second request is really out. Disposing earlier would test a page that was
    // never asked for.
    QVERIFY(f.backend.waitForRequests(kListPath, 2));
    moments->dispose();
    const MomentState before = moments->state();
    f.clock.advance(1s);
    // The open call still ends after dispose, so its caller is not left waiting, but its 20
    // moments are discarded.
    QTRY_VERIFY(paging->has_value());
    QCOMPARE(moments->state(), before);
    QCOMPARE(moments->state().moments.size(), 20);
    // A disposed view model sends nothing more, so the count stays at the 2 requests made before.
    finished(moments->loadMoreMoments());
    QCOMPARE(f.backend.requestCount(kListPath), 2);
}

void TestMomentPosts::diagnosticTexts()
{
    QCOMPARE(diagnosticText(MomentContentType::video), QStringLiteral("MomentContentType.video"));
    QCOMPARE(diagnosticText(MomentContentType::text), QStringLiteral("MomentContentType.text"));
    // The trailing underscore is there only because private is a C++ keyword, and the text leaves
    // it out.
    QCOMPARE(diagnosticText(MomentVisibility::private_), QStringLiteral("MomentVisibility.private"));
    QCOMPARE(diagnosticText(MomentVisibility::contacts), QStringLiteral("MomentVisibility.contacts"));
}

// No window is shown, so a core application is enough. It still provides the event loop that the
// waiting checks need.
QTEST_GUILESS_MAIN(TestMomentPosts)
#include "tst_moment_posts.moc"
