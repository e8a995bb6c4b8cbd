/*
 * Opens the detail page of a single moment against a faked server and checks its content,
 * comments, likes, menu actions and the pages it leads to. Routes are set first, then
 * DetailScreen::open() loads the page and finds its view model, which the tests read and sometimes
 * call directly. Replies marked with after(1s) are held until the test advances the fake clock,
 * which gives room to check the state while a request is on its way. The moment is handed to the
 * page directly, so the feed holder stays empty unless something adds to it.
 */
#include <QtTest>

#include "features/chat/widgets/fake_media_players.h"
#include "features/moments/moment_pages_screen.h"
#include "features/moments/pages/moments_page/card_menu_placement.h"
#include "features/moments/pages/moments_page/moment_detail/moment_detail_view_model.h"
#include "shared/widgets/app_dialogs.h"
#include "support/recording_haptics.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Everything follows from n: 2 gives id 2, user "u12", "Ann 2" and "comment 2". The offset of 10
// keeps commenters apart from the signed-in "u1" and the author "u2".
boost::json::object commentJson(int n)
{
    return {{"id", n}, {"user_id", "u" + std::to_string(n + 10)}, {"user_name", "Ann " + std::to_string(n)},
            {"content", "comment " + std::to_string(n)}};
}

// Comments 1 to count in rising order, so the comment at index i has id i + 1. A count of 0 is a
// successful reply with an empty list.
FakeReply commentsReply(int count)
{
    boost::json::array list;
    for (int n = 1; n <= count; ++n)
        list.push_back(commentJson(n));
    return FakeReply::envelope(0, "ok", boost::json::object{{"list", std::move(list)}});
}

// The detail page of a moment, signed in as "u1"; the moment is by "u2" unless given.
struct DetailScreen : MomentPagesScreen
{
    // Null until open() has found it on the loaded page.
    MomentDetailViewModel *model = nullptr;
    // Built from the container of the base class, so it is in place before open() loads a page.
    FakeMediaPlayers players{screen.container};

    // An empty comment list is the default reply. A test that wants other comments sets the same
    // route again before open().
    DetailScreen() { screen.backend.setRoute("GET", momentPath(QStringLiteral("m1/comments")), commentsReply(0)); }

    bool open(const Moment &moment, bool isDesktop = true, bool showComments = false)
    {
        // The moment travels as a page input; the page does not have to find it in the feed.
        QQuickItem *page = loadPage("MomentDetailPage", {{QStringLiteral("moment"), QVariant::fromValue(moment)},
                                                         {QStringLiteral("showComments"), showComments},
                                                         {QStringLiteral("isDesktop"), isDesktop}});
        model = screen.find<MomentDetailViewModel>(QStringLiteral("momentDetailViewModel"));
        // False when either the page or its model is missing, so after a checked open() the model
        // can be used without a null test.
        return page && model;
    }
    QString textOf(const QString &name) const
    {
        QQuickItem *item = screen.find(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    QQuickItem *field() const { return screen.find(QStringLiteral("momentCommentField")); }
    // Puts the desktop side panel into the state of showing m1. Tests call it before open() and
    // then watch whether an action closes it.
    void openPanel()
    {
        DesktopProfileInfo request;
        request.desktopPanelType = DesktopPanelType::momentDetail;
        request.id = QStringLiteral("m1");
        screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::make(std::move(request)));
    }
    // False as well when there is no panel at all.
    bool panelOpen() { return panel() && panel()->isOpen(); }
    // Opens the menu from the page's own button. Given a name, it grabs the open menu before
    // choosing, since the choice comes right after.
    void openMenuAndChoose(const QString &key, const QString &grab = QString())
    {
        // As in any helper, a failed check here returns from the helper only, and the test itself
        // goes on.
        QVERIFY(screen.click(QStringLiteral("momentDetailMore")));
        screen.settle();
        if (!grab.isEmpty())
            screen.grabBothThemes(grab);
        QVERIFY(screen.click(QStringLiteral("momentMenu_") + key));
        screen.settle();
    }
};

// The type is set to video whatever the list holds, so an empty list gives a video with no address
// to play.
Moment videoMoment(QStringList media)
{
    Moment moment = sampleMoment(1);
    moment.contentType = MomentContentType::video;
    moment.mediaUrls = std::move(media);
    return moment;
}

} // namespace

class TestMomentDetailActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void contentShowsWhatTheMomentHas_data();
    void contentShowsWhatTheMomentHas();
    void commentsLoadAndCountOnlyThisPage();
    void sendingPutsTheCommentOnTop();
    void aRefusedCommentGivesTheTextBack();
    void likeOutsideTheFeedWaitsForTheServer_data();
    void likeOutsideTheFeedWaitsForTheServer();
    void menuActionsCloseThePanelOnSuccess_data();
    void menuActionsCloseThePanelOnSuccess();
    void deleteAsksThenClosesThePanel();
    void menuPlacement();
    void profilesAndPreviewOpen();
    void aReplyAfterThePageClosedChangesNothing();
};

void TestMomentDetailActions::contentShowsWhatTheMomentHas_data()
{
    QTest::addColumn<Moment>("moment");
    // Only the number is given, because served pictures need the screen, which does not exist yet
    // while the rows are built.
    QTest::addColumn<int>("pictures"); // served pictures put on the moment
    QTest::addColumn<QString>("media");
    QTest::addColumn<QStringList>("stats");
    QTest::addColumn<bool>("text");
    // Without text and with all counts at zero, the stat row shows its words in place of numbers,
    // and the text item must be absent.
    Moment bare = sampleMoment(1);
    bare.content.clear();
    QTest::newRow("bare") << bare << 0 << "none" << QStringList{"赞", "评论", "分享"} << false;
    // The last three numbers are the like, comment and share counts. One is the smallest count
    // that replaces the word.
    Moment ones = sampleMoment(1, {}, 1, 1, 1);
    ones.topics = {QStringLiteral("茶"), QStringLiteral("山")};
    QTest::newRow("counts of one, topics") << ones << 0 << "none" << QStringList{"1", "1", "1"} << true;
    QTest::newRow("one picture") << sampleMoment(1) << 1 << "single" << QStringList{"赞", "评论", "分享"} << true;
    QTest::newRow("pictures") << sampleMoment(1) << 5 << "grid" << QStringList{"赞", "评论", "分享"} << true;
    // The type alone is not enough to show media: with no address the form is "none", while the
    // text still appears.
    QTest::newRow("video without addresses") << videoMoment({}) << 0 << "none" << QStringList{"赞", "评论", "分享"} << true;
}

void TestMomentDetailActions::contentShowsWhatTheMomentHas()
{
    QFETCH(Moment, moment);
    QFETCH(int, pictures);
    QFETCH(QString, media);
    QFETCH(QStringList, stats);
    QFETCH(bool, text);
    DetailScreen s;
    if (pictures > 0) {
        moment.contentType = MomentContentType::image;
        // The addresses come from this test's own screen, so they have to be made after it and
        // before open().
        moment.mediaUrls = servedPictures(s.screen, pictures);
    }
    QVERIFY(s.open(moment));
    QCOMPARE(s.model->mediaForm(), media);
    QCOMPARE(bool(s.screen.find(QStringLiteral("momentDetailText"))), text);
    // Exactly one media form may show: five pictures need the grid and no single image, one
    // picture the reverse, and "none" neither.
    QCOMPARE(s.shows(QStringLiteral("momentMediaGrid")), media == QLatin1String("grid"));
    QCOMPARE(s.shows(QStringLiteral("momentSingleImage")), media == QLatin1String("single"));
    QCOMPARE(s.shows(QStringLiteral("momentDetailTopics")), !moment.topics.isEmpty());
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{s.textOf(QStringLiteral("momentStatLikeText")), s.textOf(QStringLiteral("momentStatCommentText")),
                          s.textOf(QStringLiteral("momentStatShareText"))}),
             stats);
    QVERIFY(s.shows(QStringLiteral("momentDetailName")));
    QVERIFY(s.shows(QStringLiteral("momentCommentSection")));
    // Cells count from 0, so the fifth of five pictures is cell 4.
    if (media == QLatin1String("grid"))
        QCOMPARE(s.screen.findAll(QStringLiteral("momentGridCell_4")).size(), 1);
    // Matched by the row's name; renaming the "bare" row would drop these checks without a
    // failure.
    if (QTest::currentDataTag() == QLatin1String("bare")) {
        s.checkKeyboardReach(QStringLiteral("momentCommentField"),
                             {QStringLiteral("momentEmojiToggle"), QStringLiteral("momentCommentSend")});
        // Keeps hover effects out of the grabbed images.
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("moment_detail_text_only"));
    }
}

void TestMomentDetailActions::commentsLoadAndCountOnlyThisPage()
{
    DetailScreen s;
    // Held back for a second so that the loading state can be seen before the list arrives.
    s.screen.backend.setRoute("GET", momentPath(QStringLiteral("m1/comments")), commentsReply(3).after(1s));
    // The moment itself claims 40 comments while the server lists 3, so the two counters cannot be
    // mixed up unnoticed.
    QVERIFY(s.open(sampleMoment(1, servedPictures(s.screen, 4), 0, 40)));
    QCOMPARE(s.textOf(QStringLiteral("momentCommentBadge")), QStringLiteral("0"));
    QVERIFY(s.shows(QStringLiteral("momentCommentsSpinner")));
    // An empty list is not yet an answer while loading, so the "no comments" notice must wait for
    // the reply.
    QVERIFY(!s.shows(QStringLiteral("momentCommentsEmpty")));
    s.screen.clock.advance(1s);
    s.screen.settle();
    // The badge counts the comments loaded on this page and goes from 0 to 3; the stat below keeps
    // the moment's own 40.
    QCOMPARE(s.textOf(QStringLiteral("momentCommentBadge")), QStringLiteral("3"));
    QCOMPARE(s.textOf(QStringLiteral("momentStatCommentText")), QStringLiteral("40"));
    QVERIFY(s.shows(QStringLiteral("momentComment_2")));
    QVERIFY(!s.shows(QStringLiteral("momentCommentsSpinner")));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_detail_pictures_comments"));

    // A second screen with the default route, whose list is empty, covers the notice that had to
    // stay hidden above.
    DetailScreen none;
    QVERIFY(none.open(sampleMoment(1)));
    QVERIFY(none.shows(QStringLiteral("momentCommentsEmpty")));
    QVERIFY(bool(none.screen.findText(QStringLiteral("暂无评论"))));
    QVERIFY(bool(none.screen.findText(QStringLiteral("快来抢沙发~"))));
}

void TestMomentDetailActions::sendingPutsTheCommentOnTop()
{
    // Declared before the screen, so it outlives the screen and still exists for calls made while
    // that is torn down.
    RecordingHaptics haptics;
    DetailScreen s;
    s.screen.backend.setRoute("GET", momentPath(QStringLiteral("m1/comments")), commentsReply(1));
    // The server answers with comment 9, which differs from what is typed; this shows that the
    // list takes the server's version.
    s.screen.backend.setRoute("POST", momentPath(QStringLiteral("m1/comment")),
                              FakeReply::envelope(0, "ok", commentJson(9)).after(1s));
    QVERIFY(s.open(sampleMoment(1), true, true));
    // Opening with showComments set puts the focus straight into the comment field.
    QVERIFY(s.field()->hasActiveFocus());
    // Two spaces count as text: they are neither trimmed nor refused, and the body checked below
    // carries them unchanged.
    QVERIFY(s.screen.type(QStringLiteral("momentCommentField"), QStringLiteral("  ")));
    s.screen.key(Qt::Key_Return);
    // The request has been recorded but its reply is still held, which is the moment to check
    // sending().
    QVERIFY(s.screen.backend.waitForRequests(momentPath(QStringLiteral("m1/comment"))));
    QVERIFY(s.model->sending());
    // The field empties at once, before the server has answered; a refusal has to put the text
    // back.
    QCOMPARE(s.field()->property("text").toString(), QString());
    // A second send while one is on its way sends nothing.
    s.model->send(QStringLiteral("again"));
    s.screen.clock.advance(1s);
    s.screen.settle();
    // Still one request: the "again" sent in between was dropped, not queued for later.
    QCOMPARE(s.screen.backend.requestCount(momentPath(QStringLiteral("m1/comment"))), 1);
    QCOMPARE(QString::fromStdString(json::write(*s.screen.backend.requestsTo(momentPath(QStringLiteral("m1/comment"))).constFirst().json)),
             QStringLiteral(R"({"content":"  "})"));
    QVERIFY(!s.model->sending());
    // The new comment goes in front of comment 1 from the first load.
    QCOMPARE(s.model->comments().constFirst().content, QStringLiteral("comment 9"));
    // One loaded comment plus the new one makes 2, without loading the list again.
    QCOMPARE(s.textOf(QStringLiteral("momentCommentBadge")), QStringLiteral("2"));
    // A successful send also takes the focus out of the field.
    QVERIFY(!s.field()->hasActiveFocus());
    QVERIFY(haptics.calls.contains(QStringLiteral("medium")));
    // An empty field sends nothing.
    s.model->send(QString());
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(momentPath(QStringLiteral("m1/comment"))), 1);
}

// Counterpart of the test above: the field was emptied on sending, so a refusal must restore
// "nice" and add nothing to the list.
void TestMomentDetailActions::aRefusedCommentGivesTheTextBack()
{
    DetailScreen s;
    s.screen.backend.setRoute("POST", momentPath(QStringLiteral("m1/comment")), FakeReply::envelope(403, "评论已关闭"));
    QVERIFY(s.open(sampleMoment(1)));
    QVERIFY(s.screen.type(QStringLiteral("momentCommentField"), QStringLiteral("nice")));
    QVERIFY(s.screen.click(QStringLiteral("momentCommentSend")));
    s.screen.settle();
    QCOMPARE(s.field()->property("text").toString(), QStringLiteral("nice"));
    // Here the server's own message is shown, unlike the menu actions, which show a fixed text on
    // refusal.
    QCOMPARE(s.bars(), QStringList{QStringLiteral("评论已关闭")});
    QCOMPARE(s.model->commentBadge(), 0);
}

// Each row starts from 5 likes: a like gives 6, a refused like stays at 5 and an unlike gives 4.
// Only an accepted like shows the heart.
void TestMomentDetailActions::likeOutsideTheFeedWaitsForTheServer_data()
{
    QTest::addColumn<bool>("liked");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("burst");
    QTest::newRow("like") << false << 0 << "6" << true;
    QTest::newRow("refused like") << false << 500 << "5" << false;
    QTest::newRow("unlike") << true << 0 << "4" << false;
}

void TestMomentDetailActions::likeOutsideTheFeedWaitsForTheServer()
{
    QFETCH(bool, liked);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(bool, burst);
    DetailScreen s;
    // The request depends on the state before the click: a liked moment asks for unlike, any other
    // for like.
    const QString sent = momentPath(liked ? QStringLiteral("m1/unlike") : QStringLiteral("m1/like"));
    s.screen.backend.setRoute("POST", sent, FakeReply::envelope(code, "x").after(1s));
    Moment moment = sampleMoment(1, {}, 5);
    moment.isLiked = liked;
    QVERIFY(s.open(moment));
    bool sawHeart = false;
    // The heart may have gone again by the time the screen has settled, so each change is watched
    // and one sighting is remembered.
    QObject::connect(s.model, &MomentDetailViewModel::changed, s.model, [&] { sawHeart = sawHeart || s.model->heartShown(); });
    QVERIFY(s.screen.click(QStringLiteral("momentStatLike")));
    QVERIFY(s.screen.backend.waitForRequests(sent));
    QVERIFY(s.model->likeRunning());
    // Still 5 while the request runs: outside the feed the number does not move ahead of the
    // server.
    QCOMPARE(s.textOf(QStringLiteral("momentStatLikeText")), QStringLiteral("5"));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QVERIFY(!s.model->likeRunning());
    QCOMPARE(s.textOf(QStringLiteral("momentStatLikeText")), shown);
    QCOMPARE(sawHeart, burst);
    // Liking here must not slip the moment into the feed, which was empty from the start.
    QCOMPARE(s.moments()->state().moments.size(), 0);
}

// "path" is completed by momentPath(), except for "report", which stands for kReportPath.
void TestMomentDetailActions::menuActionsCloseThePanelOnSuccess_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("bar");
    QTest::newRow("hide") << "hide" << "POST" << "m1/block" << 0 << "已屏蔽该动态";
    QTest::newRow("hide refused") << "hide" << "POST" << "m1/block" << 500 << "操作失败";
    QTest::newRow("block") << "block" << "POST" << "block-user/u2" << 0 << "已屏蔽 Bo 的动态";
    QTest::newRow("private (own)") << "private" << "PUT" << "m1" << 0 << "已设为私密";
    QTest::newRow("private refused") << "private" << "PUT" << "m1" << 403 << "操作失败";
    // Sound behaviour kept instead of saying "submitted" with nothing sent: the report is posted.
    QTest::newRow("report") << "report" << "POST" << "report" << 0 << "举报已提交，感谢您的反馈";
    QTest::newRow("report refused") << "report" << "POST" << "report" << 500 << "操作失败";
}

void TestMomentDetailActions::menuActionsCloseThePanelOnSuccess()
{
    QFETCH(QString, key);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QString, bar);
    DetailScreen s;
    const QString full = path == QLatin1String("report") ? kReportPath : momentPath(path);
    // An accepted report goes on to hide the moment, so that route has to answer too. In the
    // refused row it must stay unused, which the last check proves.
    if (key == QLatin1String("report"))
        s.screen.backend.setRoute("POST", momentPath(QStringLiteral("m1/block")), FakeReply::envelope(0, "ok"));
    s.screen.backend.setRoute(method.toLatin1(), full, FakeReply::envelope(code, "x"));
    Moment moment = sampleMoment(1);
    if (key == QLatin1String("private"))
        moment.userId = QStringLiteral("u1");
    // Opened before the page, so that a closed panel at the end can only be the work of the
    // action.
    s.openPanel();
    QVERIFY(s.open(moment));
    s.openMenuAndChoose(key, QTest::currentDataTag() == QLatin1String("hide") ? QStringLiteral("moment_detail_other_menu") : QString());
    // A report needs one more step: nothing is sent until a reason is picked in the dialog.
    if (key == QLatin1String("report")) {
        if (code == 0)
            s.screen.grabBothThemes(QStringLiteral("moment_detail_report_dialog"));
        QVERIFY(s.screen.click(QStringLiteral("momentReason0")));
        s.screen.settle();
    }
    QCOMPARE(s.screen.backend.requestCount(full), 1);
    QCOMPARE(s.bars(), QStringList{bar});
    // The panel closes on success only; after a refusal it stays open, so the user still has the
    // moment in front of them.
    QCOMPARE(s.panelOpen(), code != 0);
    if (key == QLatin1String("report") && code != 0)
        QVERIFY(s.screen.backend.expectNoRequest(momentPath(QStringLiteral("m1/block"))));
}

void TestMomentDetailActions::deleteAsksThenClosesThePanel()
{
    // Refusal first, then success, each with a fresh screen, so neither the request count nor the
    // panel state leaks into the second pass.
    for (const int code : {500, 0}) {
        DetailScreen s;
        s.screen.backend.setRoute("DELETE", momentPath(QStringLiteral("m1")), FakeReply::envelope(code, "x"));
        Moment own = sampleMoment(1);
        own.userId = QStringLiteral("u1");
        s.openPanel();
        QVERIFY(s.open(own));
        QVERIFY(s.screen.click(QStringLiteral("momentDetailMore")));
        s.screen.settle();
        // One entry from each menu is enough to tell that the owner's menu came up and not the one
        // for others.
        QVERIFY(s.screen.find(QStringLiteral("momentMenu_private")));
        QVERIFY(!s.screen.find(QStringLiteral("momentMenu_report")));
        if (code == 0)
            s.screen.grabBothThemes(QStringLiteral("moment_detail_owner_menu"));
        QVERIFY(s.screen.click(QStringLiteral("momentMenu_delete")));
        s.screen.settle();
        // Choosing the entry only opens the question; the request must wait for the confirm
        // button.
        QVERIFY(s.screen.backend.expectNoRequest(momentPath(QStringLiteral("m1"))));
        QVERIFY(s.screen.click(QStringLiteral("momentDeleteConfirm")));
        s.screen.settle();
        // A refused deletion has its own text on this page, "删除失败", where the card menu in the
        // feed says "操作失败".
        QCOMPARE(s.bars(), QStringList{code == 0 ? QStringLiteral("动态已删除") : QStringLiteral("删除失败")});
        QCOMPARE(s.panelOpen(), code != 0);
    }
}

// The same placement rule in a narrow window of 400 by 800, where the side limits lie close
// together.
void TestMomentDetailActions::menuPlacement()
{
    // 390 - 80 = 310 is past the right limit of 400 - 196 = 204.
    QCOMPARE(CardMenuPlacement::position({390, 100}, {400, 800}), QPointF(204, 100));
    // 100 - 80 = 20 is just inside the left margin of 16, so x is kept, while y moves up from 650
    // to 490.
    QCOMPARE(CardMenuPlacement::position({100, 650}, {400, 800}), QPointF(20, 490));
    // 30 - 80 = -50 is raised to the margin of 16.
    QCOMPARE(CardMenuPlacement::position({30, 100}, {400, 800}), QPointF(16, 100));
}

void TestMomentDetailActions::profilesAndPreviewOpen()
{
    DetailScreen s;
    s.screen.backend.setRoute("GET", momentPath(QStringLiteral("m1/comments")), commentsReply(2));
    QVERIFY(s.open(sampleMoment(1, servedPictures(s.screen, 3))));
    QVERIFY(s.screen.click(QStringLiteral("momentGridCell_2")));
    s.screen.settle();
    QCOMPARE(s.topPage().route.page, QStringLiteral("MomentImagePreviewPage"));
    QCOMPARE(s.topPage().route.kind, PageKind::SeeThroughFade);
    QCOMPARE(s.topPage().route.seeThrough.dim, 0.87);
    // The preview opens at the clicked picture, counted from 0, and the next check shows that it
    // gets all three addresses and not just that one.
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("initialIndex")).toInt(), 2);
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("mediaUrls")).toStringList().size(), 3);

    QVERIFY(s.screen.click(QStringLiteral("momentDetailAvatar")));
    s.screen.settle();
    // Only the start of the location is compared, so anything that follows the user id does not
    // matter; the real location is printed on failure.
    QVERIFY2(s.router()->location().startsWith(QStringLiteral("/user/u2")), qPrintable(s.router()->location()));
    // Takes an index into the loaded comments: index 1 is comment 2, whose user is "u12".
    s.model->openCommenter(1);
    s.screen.settle();
    QVERIFY2(s.router()->location().startsWith(QStringLiteral("/user/u12")), qPrintable(s.router()->location()));
}

void TestMomentDetailActions::aReplyAfterThePageClosedChangesNothing()
{
    DetailScreen s;
    // Both replies are held back, so the like and the comment are still on their way when the page
    // goes.
    s.screen.backend.setRoute("POST", momentPath(QStringLiteral("m1/like")), FakeReply::envelope(0, "ok").after(1s));
    s.screen.backend.setRoute("POST", momentPath(QStringLiteral("m1/comment")), FakeReply::envelope(0, "ok", commentJson(3)).after(1s));
    QVERIFY(s.open(sampleMoment(1)));
    QVERIFY(s.screen.click(QStringLiteral("momentStatLike")));
    QVERIFY(s.screen.type(QStringLiteral("momentCommentField"), QStringLiteral("bye")));
    QVERIFY(s.screen.click(QStringLiteral("momentCommentSend")));
    // The comment must really have been sent before the page is unloaded; otherwise no late reply
    // would be left to test.
    QVERIFY(s.screen.backend.waitForRequests(momentPath(QStringLiteral("m1/comment"))));
    // From here on the checks use the bars and the feed holder, not s.model, which belonged to the
    // closed page.
    s.screen.unload();
    // Both replies fall due now, with no page left to receive them.
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.bars(), QStringList());
    // No like may stay marked as running once its page has closed.
    QVERIFY(s.moments()->likesInFlight().isEmpty());
}

// The moc output is included after this because the class with Q_OBJECT is declared in this source
// file.
QTEST_MAIN(TestMomentDetailActions)
#include "tst_moment_detail_actions.moc"
