/*
 * Drives the own-profile page through changing the avatar, with a fresh ProfileScreen in each test
 * that brings a fake backend, a clock moved by hand and recorded haptics, snack bars and cache
 * calls. A picture enters through pickAvatar(), becomes a crop request, and after finishCrop()
 * goes out as a POST to the upload path. The url in that reply is then sent in a PUT, and the
 * session, the cache and the shown avatar change once the PUT is accepted. Routes have to be set
 * before the request they answer, and answer() must run before results are checked.
 */
#include <QtTest>

#include "core/services/api/api_config.h"
#include "profile_screen.h"
#include "support/fake_camera_source.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The server's relative form, as uploaded() returns it. The PUT carries it unchanged, while the
// session and the page hold what ApiConfig::getMediaUrl() makes of it, so the two forms must not
// be swapped in the comparisons.
const QString kNewUrl = QStringLiteral("/uploads/new.jpg");

boost::json::object uploaded()
{
    return boost::json::object{{"url", "/uploads/new.jpg"}};
}

} // namespace

// The own avatar's sheet: a picked picture cropped, uploaded and set at once; the camera this
// build does not have; removing the avatar; and the busy mark the editor's save respects.
class TestProfileAvatar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sheetOffersItsRows();
    void pickedPictureIsCroppedUploadedAndSet();
    void replacedAvatarLeavesTheCache();
    void cancelledCropSendsNothing();
    void fileThatIsNoPictureOpensNoCrop();
    // Qt Test calls a slot with the _data suffix to fill the table for the slot of the same name,
    // which then runs once per row; it is not a test itself.
    void failedUpload_data();
    void failedUpload();
    void updateRefusedAfterUpload();
    void deleteWithoutAvatar();
    void cameraDoesNothingHere();
    void doneWaitsForTheUpload();
};

void TestProfileAvatar::sheetOffersItsRows()
{
    ProfileScreen screen;
    QVERIFY(screen.openRouted());
    QVERIFY(screen.click(QStringLiteral("profileAvatarBlock")));
    screen.settle();
    QObject *sheet = screen.findObject(QStringLiteral("profileAvatarSheet"));
    QVERIFY(sheet && sheet->property("opened").toBool());
    // The row's name is also the failure message, so a failing run tells which of the four is
    // hidden.
    for (const char *row : {"avatarSheetCamera", "avatarSheetGallery", "avatarSheetDelete", "avatarSheetCancel"})
        QVERIFY2(screen.find(QString::fromLatin1(row))->isVisible(), row);
    // The recorder keeps the whole history of the screen: opening gives one "selection" here, and
    // the cancel below must make it two.
    QCOMPARE(screen.haptics.calls, QStringList{QStringLiteral("selection")});
    screen.movePointerAway();
    screen.grabBothThemes(QStringLiteral("profile_avatar_sheet"));
    QVERIFY2(screen.unnamedFocusables().isEmpty(), qPrintable(screen.unnamedFocusables().join(u' ')));
    QVERIFY(screen.click(QStringLiteral("avatarSheetCancel")));
    screen.settle();
    QVERIFY(!sheet->property("opened").toBool());
    QCOMPARE(screen.haptics.calls, (QStringList{QStringLiteral("selection"), QStringLiteral("selection")}));
    // Other requests made by opening the page are allowed; only one to kMePath fails the test.
    QVERIFY(screen.backend.requests().isEmpty() || screen.backend.expectNoRequest(kMePath));
}

void TestProfileAvatar::pickedPictureIsCroppedUploadedAndSet()
{
    ProfileScreen screen;
    screen.backend.setRoute("POST", kAvatarUploadPath, FakeReply::envelope(0, "ok", uploaded()));
    screen.answerSaves();
    QVERIFY(screen.openRouted());
    // The longer side sets the factor: 1200 / 1600 = 0.75, so 900 becomes 675 and the proportions
    // stay.
    screen.vm()->pickAvatar(screen.picture(QSize(1600, 900)));
    // Brought within 1200 px a side before the crop.
    QCOMPARE(screen.cropPicture(), QSize(1200, 675));
    QCOMPARE(screen.crops->state()->title, QStringLiteral("裁剪头像"));
    // The path is kept because the cropped file has to be gone once the avatar is set.
    const QString cropped = screen.finishCrop();
    screen.answer();
    QCOMPARE(screen.backend.requestsTo(kAvatarUploadPath).size(), 1);
    // Only the avatar is sent, so edits still unsaved in the other fields do not go out with it.
    QCOMPARE(screen.putBodies(), QStringList{QStringLiteral(R"({"avatar":"/uploads/new.jpg"})")});
    // No old avatar: nothing removed; the new one fetched (by the session, then the editor).
    QVERIFY(screen.cache->removed.isEmpty());
    QCOMPARE(screen.cache->prefetched.constLast(), ApiConfig::getMediaUrl(kNewUrl));
    QCOMPARE(screen.auth->state().user->avatar, std::optional<QString>(ApiConfig::getMediaUrl(kNewUrl)));
    QCOMPARE(screen.find(QStringLiteral("profileAvatar"))->property("avatarUrl").toString(), ApiConfig::getMediaUrl(kNewUrl));
    QVERIFY(!QFile::exists(cropped));
    QVERIFY(!screen.vm()->saving());
    QVERIFY(screen.shownBars().isEmpty());
}

void TestProfileAvatar::replacedAvatarLeavesTheCache()
{
    ProfileScreen screen;
    // The old avatar is a full URL, and the cache must be told to drop exactly this string.
    const QString old = screen.backend.baseUrl() + QStringLiteral("/uploads/old.png");
    screen.user.avatar = old;
    screen.backend.setRoute("POST", kAvatarUploadPath, FakeReply::envelope(0, "ok", uploaded()));
    screen.answerSaves();
    QVERIFY(screen.openRouted());
    // Both sides are already under 1200 px, so the size reaches the crop unchanged instead of
    // being enlarged.
    screen.vm()->pickAvatar(screen.picture(QSize(300, 300)));
    QCOMPARE(screen.cropPicture(), QSize(300, 300));
    screen.finishCrop();
    screen.answer();
    QVERIFY(screen.cache->removed.contains(old));
    QCOMPARE(screen.putBodies().size(), 1);
}

void TestProfileAvatar::cancelledCropSendsNothing()
{
    ProfileScreen screen;
    QVERIFY(screen.openRouted());
    screen.vm()->pickAvatar(screen.picture(QSize(200, 200)));
    QVERIFY(screen.cropPicture().isValid());
    // An empty result stands for a cancelled crop. The id is read from the open request, so this
    // must come after cropPicture() has shown there is one.
    screen.crops->finish(screen.crops->state()->id, std::nullopt);
    screen.settle();
    QVERIFY(!screen.vm()->saving());
    QVERIFY(screen.backend.expectNoRequest(kAvatarUploadPath));
    QVERIFY(screen.backend.expectNoRequest(kMePath));
    // A picker given nothing to read (cancelled, or not a file) asks nothing either.
    screen.vm()->pickAvatar(QUrl());
    screen.vm()->pickAvatar(QUrl(QStringLiteral("https://example.com/a.png")));
    screen.settle();
    QVERIFY(!screen.crops->state());
    QVERIFY(!screen.vm()->saving());
}

void TestProfileAvatar::fileThatIsNoPictureOpensNoCrop()
{
    ProfileScreen screen;
    QVERIFY(screen.openRouted());
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // file and not from its extension.
    const QString fake = screen.folder.filePath(QStringLiteral("notes.png"));
    QFile file(fake);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("just some text, not a picture");
    file.close();
    // Must be registered before the pick: Qt Test then expects the warning, and the test fails if
    // it never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("notes\\.png")));
    screen.vm()->pickAvatar(QUrl::fromLocalFile(fake));
    QVERIFY(!screen.cropPicture().isValid());
    QVERIFY(screen.backend.expectNoRequest(kAvatarUploadPath));
    QVERIFY(!screen.vm()->saving());
}

void TestProfileAvatar::failedUpload_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("HTTP 500") << FakeReply::envelope(500, "server error", 500);
    QTest::newRow("no answer") << FakeReply::dropped();
    // A reply with code 0 but no data still counts as a failed upload, since there is no url to
    // set.
    QTest::newRow("no url") << FakeReply::envelope(0, "ok");
}

// Every row must end alike: one error bar for four seconds, no PUT, an untouched cache and an
// editor that is no longer saving.
void TestProfileAvatar::failedUpload()
{
    QFETCH(FakeReply, reply);
    ProfileScreen screen;
    screen.backend.setRoute("POST", kAvatarUploadPath, reply);
    QVERIFY(screen.openRouted());
    screen.vm()->pickAvatar(screen.picture(QSize(200, 200)));
    QVERIFY(screen.cropPicture().isValid());
    screen.finishCrop();
    screen.answer();
    QCOMPARE(screen.shownBars(), QStringList{QStringLiteral("上传头像失败")});
    QCOMPARE(screen.bars->state().constLast().colour, QColor(0xFFE53935u));
    QVERIFY(screen.newestBarShownFor(4000ms));
    QVERIFY(screen.backend.expectNoRequest(kMePath));
    QVERIFY(screen.cache->removed.isEmpty());
    QVERIFY(!screen.vm()->saving());
}

// The upload succeeds but the PUT is refused. The bar then carries the server's own message
// instead of the general upload failure, and neither the session nor the cache has taken the new
// avatar.
void TestProfileAvatar::updateRefusedAfterUpload()
{
    ProfileScreen screen;
    screen.backend.setRoute("POST", kAvatarUploadPath, FakeReply::envelope(0, "ok", uploaded()));
    screen.answerSaves(FakeReply::envelope(403, "头像审核未通过", 403));
    QVERIFY(screen.openRouted());
    screen.vm()->pickAvatar(screen.picture(QSize(200, 200)));
    QVERIFY(screen.cropPicture().isValid());
    screen.finishCrop();
    screen.answer();
    QCOMPARE(screen.shownBars(), QStringList{QStringLiteral("头像审核未通过")});
    QVERIFY(!screen.auth->state().user->avatar.has_value());
    QVERIFY(screen.cache->prefetched.isEmpty());
    QVERIFY(!screen.vm()->saving());
}

void TestProfileAvatar::deleteWithoutAvatar()
{
    ProfileScreen screen;
    screen.answerSaves();
    QVERIFY(screen.openRouted());
    QVERIFY(screen.click(QStringLiteral("profileAvatarBlock")));
    screen.settle();
    QVERIFY(screen.click(QStringLiteral("avatarSheetDelete")));
    screen.answer();
    // The removal is an empty string, and it is sent even though this user has no avatar.
    QCOMPARE(screen.putBodies(), QStringList{QStringLiteral(R"({"avatar":""})")});
    QCOMPARE(screen.shownBars(), QStringList{QStringLiteral("头像已删除")});
    QVERIFY(screen.newestBarShownFor(AppSnackBar::kCopiedShownFor));
    QVERIFY(!screen.vm()->saving());
    // A refused removal shows nothing.
    screen.clock.advance(AppSnackBar::kExitDuration);
    // Replaces the accepting reply set at the start; the PUT count below still includes the first
    // removal, hence 2.
    screen.answerSaves(FakeReply::envelope(500, "failed", 500));
    screen.vm()->deleteAvatar();
    screen.answer();
    QCOMPARE(screen.putBodies().size(), 2);
    QVERIFY(screen.shownBars().isEmpty());
}

void TestProfileAvatar::cameraDoesNothingHere()
{
    ProfileScreen screen;
    auto noCamera = std::make_shared<CameraScript>();
    noCamera->hasCamera = false;
    // The override comes before the page opens, so the page finds a system without a camera from
    // the start.
    screen.container.overrideWithValue<CameraSources>(cameraSourcesProvider, std::make_shared<FakeCameraSources>(noCamera));
    QVERIFY(screen.openRouted());
    QVERIFY(screen.click(QStringLiteral("profileAvatarBlock")));
    screen.settle();
    QTest::ignoreMessage(QtWarningMsg, "CameraCapture: the system lists no camera");
    QVERIFY(screen.click(QStringLiteral("avatarSheetCamera")));
    screen.settle();
    // The tap leaves nothing behind: no crop, no message and no busy mark that would block a later
    // save.
    QVERIFY(!screen.crops->state());
    QVERIFY(screen.shownBars().isEmpty());
    QVERIFY(!screen.vm()->saving());
    QVERIFY(screen.backend.expectNoRequest(kAvatarUploadPath));
}

void TestProfileAvatar::doneWaitsForTheUpload()
{
    ProfileScreen screen;
    // The delay runs on the screen's clock, so the upload stays under way until the test advances
    // it by one second.
    screen.backend.setRoute("POST", kAvatarUploadPath, FakeReply::envelope(0, "ok", uploaded()).after(1s));
    screen.answerSaves();
    QVERIFY(screen.openRouted());
    screen.vm()->pickAvatar(screen.picture(QSize(200, 200)));
    QVERIFY(screen.cropPicture().isValid());
    screen.finishCrop();
    QVERIFY(screen.backend.waitForRequests(kAvatarUploadPath));
    QVERIFY(screen.vm()->saving());
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.answer();
    // "Done" pressed during the upload is dropped, not queued: after the reply only the avatar's
    // PUT appears, and the profile is saved by the second press below.
    QVERIFY(screen.puts().isEmpty());
    screen.clock.advance(1s);
    screen.answer();
    QCOMPARE(screen.putBodies(), QStringList{QStringLiteral(R"({"avatar":"/uploads/new.jpg"})")});
    QVERIFY(!screen.vm()->saving());
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.answer();
    QCOMPARE(screen.putBodies().size(), 2);
    // The user name tells the full profile save from the avatar's PUT, which does not carry it.
    QVERIFY(screen.putBodies().constLast().contains(QStringLiteral("\"username\":\"ada\"")));
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(TestProfileAvatar)
#include "tst_profile_avatar.moc"
