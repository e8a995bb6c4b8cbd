/*
 * Drives the moment publish page through a PublishScreen: a test prepares state and fake replies,
 * loads the page, clicks or types on items found by object name, settles the screen, then reads
 * the model, the items or the router. Two data-driven tests skip the page and call the
 * moment_publish rules directly. Each page test builds its own PublishScreen, so nothing set up in
 * one reaches the next. Order matters inside a test: whatever the page reads while opening has to
 * be in place before load(), and a delayed reply arrives only when the test advances the screen's
 * clock.
 */
#include <QtTest>

#include "features/moments/pages/moments_page/moment_publish/publish_rules.h"
#include "features/moments/publish_screen.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Sixteen UTF-16 units repeated twelve times give 192, with no space or line break among them, so
// where the lines break is left to the editor.
QString longText()
{
    return QStringLiteral("今天去了海边，风很大，浪也很大。") .repeated(12);
}

// The id is the name itself, so two topics built with the same name also share an id. Give topics
// in one list different names.
Topic hotTopic(const QString &name, int posts, bool hot)
{
    Topic topic;
    topic.id = name;
    topic.name = name;
    topic.postCount = posts;
    topic.isHot = hot;
    return topic;
}

// False means either that no object has this name or that it exists and is hidden. Closed-sheet
// checks therefore pass on a misspelt name too; the tests first see the same name open before they
// rely on it being closed.
bool sheetOpen(PublishScreen &s, const QString &name)
{
    QObject *sheet = s.screen.findObject(name);
    return sheet && sheet->property("visible").toBool();
}

} // namespace

// The publish page: the draft's rules, the toolbar, the sheets, the media and the facilities
// this build lacks.
class TestMomentPublishPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
    // of its own: it fills the table for the slot of the same name, which then runs once per row.
    // Renaming one of a pair without the other cuts the test off from its rows.
    void imageTilesFollowThePageWidth_data();
    void imageTilesFollowThePageWidth();
    void customTopicsLoseTheirHashes_data();
    void customTopicsLoseTheirHashes();
    void theHeaderNamesTheUserAndWaitsForTheReviewSetting_data();
    void theHeaderNamesTheUserAndWaitsForTheReviewSetting();
    void anyTextEnablesPublishAndIsCounted();
    void theTopicSheetTakesTypedAndHotTopics();
    void theVisibilitySheetChoosesOne();
    void theToolbarKeepsImagesAndVideoApart();
    void aSecondVideoReplacesTheFirstAndWaitsForItsThumbnail();
    void theCameraAddsItsPhoto();
    void withoutPermissionThePickerStaysShut_data();
    void withoutPermissionThePickerStaysShut();
    void theEmojiPanelAndTheFieldShareTheFocus();
    void aClickBelowTheTextFocusesTheFieldAndKeepsTheText();
    void unavailableFacilitiesSaySo();
    void backClosesTheDesktopPanelOrTheRoute();
    void grabs();
};

// The expected sizes fit this arithmetic. One image: (360 - 32) × 0.7 = 229.6 wide, and three
// quarters of that, 172.2, high. Two: (300 - 32 - 4) / 2 = 132, while 360 would give 162 and is
// held to 150. Three or more: (360 - 32 - 8) / 3 = 320 / 3; a width of 250 gives 70 and is raised
// to 80, and 800 gives about 253 and is held to 150.
void TestMomentPublishPage::imageTilesFollowThePageWidth_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QSizeF>("tile");
    QTest::newRow("one in the panel") << 1 << 360.0 << QSizeF(229.6, 172.2);
    QTest::newRow("one in a window") << 1 << 800.0 << QSizeF(537.6, 403.2);
    QTest::newRow("two in the panel, held to 150") << 2 << 360.0 << QSizeF(150, 150);
    QTest::newRow("two narrow") << 2 << 300.0 << QSizeF(132, 132);
    QTest::newRow("three in the panel") << 3 << 360.0 << QSizeF(320.0 / 3, 320.0 / 3);
    QTest::newRow("three narrow, held to 80") << 3 << 250.0 << QSizeF(80, 80);
    QTest::newRow("four in a window") << 4 << 800.0 << QSizeF(150, 150);
    QTest::newRow("nine in the panel") << 9 << 360.0 << QSizeF(320.0 / 3, 320.0 / 3);
    QTest::newRow("nine in a window") << 9 << 800.0 << QSizeF(150, 150);
}

void TestMomentPublishPage::imageTilesFollowThePageWidth()
{
    QFETCH(int, count);
    QFETCH(qreal, width);
    QFETCH(QSizeF, tile);
    const QSizeF made = moment_publish::imageTileSize(count, width);
    // The sizes are compared within 0.01 because thirds such as 320 / 3 have no exact binary form.
    // The message prints the size that was made, which a bare QVERIFY would not show.
    QVERIFY2(qAbs(made.width() - tile.width()) < 0.01 && qAbs(made.height() - tile.height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(made.width()).arg(made.height())));
}

// Hashes go wherever they stand, not just at the front: "a#b" becomes "ab". The row "# 旅行" shows
// that the outer spaces have to be trimmed after the hashes are gone; trimming first would leave a
// leading space.
void TestMomentPublishPage::customTopicsLoseTheirHashes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("topic"); // "" for none
    QTest::newRow("hashes and spaces") << "  ##旅行 " << "旅行";
    QTest::newRow("hash inside") << "a#b" << "ab";
    QTest::newRow("only hashes and spaces") << " # ## " << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("a space after the hash") << "# 旅行" << "旅行";
}

void TestMomentPublishPage::customTopicsLoseTheirHashes()
{
    QFETCH(QString, typed);
    QFETCH(QString, topic);
    // value_or turns a missing topic into an empty string, which is how the table writes "none",
    // so one comparison serves the rows with a topic and those without.
    QCOMPARE(moment_publish::customTopic(typed).value_or(QString()), topic);
}

// The name falls back in steps: the nickname, then the username when the nickname is empty, then
// "我" when both are. The notice depends on the review flag alone, so the rows vary the two
// together without needing each combination.
void TestMomentPublishPage::theHeaderNamesTheUserAndWaitsForTheReviewSetting_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("username");
    QTest::addColumn<bool>("review");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notice");
    QTest::newRow("nickname, reviewed") << "Ada" << "ada" << true << "Ada" << "当前发布后需要审核";
    QTest::newRow("username, direct") << "" << "ada" << false << "ada" << "当前发布后将直接显示";
    QTest::newRow("neither") << "" << "" << false << "我" << "当前发布后将直接显示";
}

void TestMomentPublishPage::theHeaderNamesTheUserAndWaitsForTheReviewSetting()
{
    QFETCH(QString, nickname);
    QFETCH(QString, username);
    QFETCH(bool, review);
    QFETCH(QString, name);
    QFETCH(QString, notice);
    PublishScreen s;
    // The session is read out, changed and set back before load(), so the header already finds
    // these names when the page opens.
    AuthState session = s.screen.container.read(authServiceProvider)->state();
    session.user->nickname = nickname;
    session.user->username = username;
    s.screen.container.read(authServiceProvider)->setState(session);
    // The 2 s delay holds the settings reply back until the clock is advanced. That leaves a
    // stretch in which the page is loaded, shows the name and has focus in the editor, yet must
    // not show a review notice it can't know to be right.
    s.screen.backend.setRoute("GET", kSettingsPath,
                              FakeReply::envelope(0, "ok", boost::json::object{{"moment_post_review_enabled", review}})
                                  .after(2s));
    QVERIFY(s.load());
    QCOMPARE(s.text(QStringLiteral("momentPublishName")), name);
    QVERIFY(!s.screen.find(QStringLiteral("momentReviewNotice"))->isVisible());
    QVERIFY(s.screen.find(QStringLiteral("momentPublishEditor"))->hasActiveFocus());

    s.screen.clock.advance(2s);
    s.screen.settle();
    QVERIFY(s.screen.find(QStringLiteral("momentReviewNotice"))->isVisible());
    QCOMPARE(s.text(QStringLiteral("momentReviewNoticeText")), notice);
}

// Three spaces are enough to enable the button and count as 3, so neither the counter nor the
// button trims the text. Before anything is typed the counter is hidden, not shown as 0.
void TestMomentPublishPage::anyTextEnablesPublishAndIsCounted()
{
    PublishScreen s;
    QVERIFY(s.load());
    QVERIFY(!s.enabled(QStringLiteral("momentPublishButton")));
    QVERIFY(!s.screen.find(QStringLiteral("momentPublishCounter"))->isVisible());

    QVERIFY(s.screen.type(QStringLiteral("momentPublishEditor"), QStringLiteral("   ")));
    QVERIFY(s.enabled(QStringLiteral("momentPublishButton")));
    QCOMPARE(s.text(QStringLiteral("momentPublishCounter")), QStringLiteral("3"));

    // UTF-16 units: an emoji outside the basic plane counts two.
    s.model->setText(QStringLiteral("a😀"));
    // The text was set on the model this time, so the counter is seen to follow the model as well
    // as typing: "a" is one unit and the emoji two, making 3.
    s.screen.settle();
    QCOMPARE(s.text(QStringLiteral("momentPublishCounter")), QStringLiteral("3"));
    s.checkKeyboardReach(QStringLiteral("momentPublishBack"),
                         {QStringLiteral("momentVisibilityChip"), QStringLiteral("momentPublishEditor"),
                          QStringLiteral("toolEmoji"), QStringLiteral("toolMention")});
}

void TestMomentPublishPage::theTopicSheetTakesTypedAndHotTopics()
{
    PublishScreen s;
    // The hot topics go into the moments state before the page loads. The first is hot with 12
    // posts and is labelled with the flame and the number; the second is not hot, has 0 posts and
    // shows its name alone.
    MomentState state = s.moments()->state();
    state.hotTopics = {hotTopic(QStringLiteral("旅行"), 12, true), hotTopic(QStringLiteral("美食"), 0, false)};
    s.moments()->setState(state);
    QVERIFY(s.load());

    QVERIFY(s.screen.click(QStringLiteral("toolTopic")));
    s.screen.settle();
    QVERIFY(sheetOpen(s, QStringLiteral("momentTopicSheet")));
    QVERIFY(s.screen.findText(QStringLiteral("#旅行 🔥 12")));
    QVERIFY(s.screen.findText(QStringLiteral("#美食")));
    QCOMPARE(s.screen.unnamedFocusables(), QStringList());
    // Input that comes to nothing once hashes and spaces are removed adds no topic and leaves the
    // sheet open, so the user can type again.
    QVERIFY(s.screen.type(QStringLiteral("momentTopicField"), QStringLiteral(" # ## ")));
    QVERIFY(s.screen.click(QStringLiteral("momentTopicAdd")));
    s.screen.settle();
    QVERIFY(sheetOpen(s, QStringLiteral("momentTopicSheet")));
    QVERIFY(s.model->topics().isEmpty());

    // The refused text is still in the field, so it is cleared before the next typing; otherwise
    // the two inputs could run together. This time the Return key submits instead of the add
    // button, covering both ways in.
    s.screen.find(QStringLiteral("momentTopicField"))->setProperty("text", QString());
    QVERIFY(s.screen.type(QStringLiteral("momentTopicField"), QStringLiteral("  ##旅行 ")));
    s.screen.key(Qt::Key_Return);
    s.screen.settle();
    QVERIFY(!sheetOpen(s, QStringLiteral("momentTopicSheet")));
    QCOMPARE(s.model->topics(), QStringList{QStringLiteral("旅行")});
    QCOMPARE(s.text(QStringLiteral("momentTopicChipLabel")), QStringLiteral("#旅行"));

    // The picked hot topic is drawn selected and is not added twice; the sheet closes anyway.
    QVERIFY(s.screen.click(QStringLiteral("toolTopic")));
    s.screen.settle();
    QVERIFY(s.model->hotTopics().constFirst().selected);
    QVERIFY(s.screen.click(QStringLiteral("momentHotTopic0")));
    s.screen.settle();
    QVERIFY(!sheetOpen(s, QStringLiteral("momentTopicSheet")));
    QCOMPARE(s.model->topics(), QStringList{QStringLiteral("旅行")});

    // The second hot topic is not in the draft yet, so this pick appends it: the order is the
    // order of picking, 旅行 then 美食.
    QVERIFY(s.screen.click(QStringLiteral("toolTopic")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("momentHotTopic1")));
    s.screen.settle();
    QCOMPARE(s.model->topics(), (QStringList{QStringLiteral("旅行"), QStringLiteral("美食")}));

    // Two chips are on the page now and their remove buttons share one object name. The click
    // lands on that of the first chip, so 旅行 goes and 美食 stays.
    QVERIFY(s.screen.click(QStringLiteral("momentTopicChipRemove")));
    s.screen.settle();
    QCOMPARE(s.model->topics(), QStringList{QStringLiteral("美食")});
}

// The draft starts as public. Picking an option closes the sheet at once, with no separate
// confirmation, and both the chip's label and the model's value have to change; checking just one
// would miss a label that has come apart from the draft.
void TestMomentPublishPage::theVisibilitySheetChoosesOne()
{
    PublishScreen s;
    QVERIFY(s.load());
    QCOMPARE(s.text(QStringLiteral("momentVisibilityLabel")), QStringLiteral("公开"));
    QVERIFY(s.screen.click(QStringLiteral("momentVisibilityChip")));
    s.screen.settle();
    QVERIFY(sheetOpen(s, QStringLiteral("momentVisibilitySheet")));
    QVERIFY(s.screen.findText(QStringLiteral("谁可以看")));
    QVERIFY(s.screen.click(QStringLiteral("visibilityOption3")));
    s.screen.settle();
    QVERIFY(!sheetOpen(s, QStringLiteral("momentVisibilitySheet")));
    QCOMPARE(s.text(QStringLiteral("momentVisibilityLabel")), QStringLiteral("部分可见"));
    QCOMPARE(s.model->draftVisibility(), MomentVisibility::selected);
}

void TestMomentPublishPage::theToolbarKeepsImagesAndVideoApart()
{
    PublishScreen s(true);
    QVERIFY(s.load());
    // Nine images is the limit, so the camera is off. The video button is off because images and a
    // video exclude each other, while the album stays enabled even when full.
    QVERIFY(s.pick(s.images(9)));
    QCOMPARE(s.model->imagePaths().size(), 9);
    QVERIFY(!s.enabled(QStringLiteral("toolCamera")));
    QVERIFY(!s.enabled(QStringLiteral("toolVideo")));
    QVERIFY(s.enabled(QStringLiteral("toolAlbum")));
    QCOMPARE(s.text(QStringLiteral("momentMediaChipText")), QStringLiteral("9"));
    QVERIFY(s.screen.findText(QStringLiteral("9/9")));
    // The page's own width sizes the tiles.
    const QSizeF tile = moment_publish::imageTileSize(9, s.screen.find(QStringLiteral("page"))->width());
    // The literal 150 pins the test window as wide enough to reach the upper limit for nine tiles.
    // The next line then compares the drawn item with the same rule, so page and rule can't drift
    // apart.
    QCOMPARE(tile.width(), 150.0);
    QCOMPARE(s.screen.find(QStringLiteral("momentPublishImage0"))->width(), tile.width());

    // Full, the album still opens, with room for none.
    QVERIFY(s.screen.click(QStringLiteral("toolAlbum")));
    s.screen.settle();
    QVERIFY(s.pickerShown());
    QCOMPARE(s.pickerInputs().value(QStringLiteral("maxCount")).toInt(), 0);
    QCOMPARE(s.pickerInputs().value(QStringLiteral("videoOnly")).toBool(), false);
    s.answerPicker({}); // closed: nothing changes
    QCOMPARE(s.model->imagePaths().size(), 9);

    // Removing all but one, then the last, gives the video back.
    for (int i = 8; i >= 1; --i)
        QVERIFY(s.screen.click(QStringLiteral("momentRemoveImage%1").arg(i)));
    // The loop above removes from index 8 down to 1. Going down keeps the lower indices as they
    // were, so each name it clicks still belongs to the intended tile; counting up would shift the
    // tiles under it.
    s.screen.settle();
    // With one image left there is no position to show, but a single image still blocks the video.
    // Only the removal of the last one enables the video button, and as there is no text either,
    // publishing is off again.
    QVERIFY(!s.screen.find(QStringLiteral("momentImagePosition"))->isVisible());
    QVERIFY(!s.enabled(QStringLiteral("toolVideo")));
    QVERIFY(s.screen.click(QStringLiteral("momentRemoveImage0")));
    s.screen.settle();
    QVERIFY(s.enabled(QStringLiteral("toolVideo")));
    QVERIFY(!s.enabled(QStringLiteral("momentPublishButton")));

    // A video shuts the album and the camera until it is removed, with its thumbnail.
    QVERIFY(s.pick({s.file(QStringLiteral("a.mp4"))}, true));
    QCOMPARE(s.library->kindsAsked.size(), 0); // the page asks the picker, not the library
    QVERIFY(!s.enabled(QStringLiteral("toolAlbum")));
    QVERIFY(!s.enabled(QStringLiteral("toolCamera")));
    QVERIFY(s.screen.findText(QStringLiteral("已选")));
    QVERIFY(s.model->hasVideoThumbnail());
    QVERIFY(s.screen.click(QStringLiteral("momentRemoveVideo")));
    s.screen.settle();
    QVERIFY(s.enabled(QStringLiteral("toolAlbum")));
    QVERIFY(s.enabled(QStringLiteral("toolCamera")));
    QVERIFY(!s.model->hasVideo());
    QVERIFY(!s.model->hasVideoThumbnail());
}

// The thumbnailer is told to hold both files before either is picked, so the test decides when
// each thumbnail is finished. It can then release them in the opposite order to the picks, the
// case in which a late result could overwrite a newer one.
void TestMomentPublishPage::aSecondVideoReplacesTheFirstAndWaitsForItsThumbnail()
{
    PublishScreen s;
    QVERIFY(s.load());
    const QString first = s.file(QStringLiteral("first.mp4"));
    const QString second = s.file(QStringLiteral("second.mp4"));
    s.thumbnailer->hold(first);
    s.thumbnailer->hold(second);
    QVERIFY(s.pick({first}, true));
    QCOMPARE(s.pickerInputs().size(), 0); // popped
    QVERIFY(!s.model->hasVideoThumbnail());

    // The model is asked directly for the second video while the first is still in the draft. The
    // picker is then limited to one file and to videos, and its answer replaces the path instead
    // of adding to it.
    s.model->pickVideo();
    s.screen.settle();
    QCOMPARE(s.pickerInputs().value(QStringLiteral("maxCount")).toInt(), 1);
    QCOMPARE(s.pickerInputs().value(QStringLiteral("videoOnly")).toBool(), true);
    QCOMPARE(s.pickerInputs().value(QStringLiteral("includeVideos")).toBool(), true);
    s.answerPicker(QStringList{second});
    QCOMPARE(s.model->videoPath(), std::optional<QString>(second));
    // The path is taken at once and the spinner stands in until the thumbnail comes, so choosing a
    // video does not wait for its picture.
    QVERIFY(s.screen.find(QStringLiteral("momentVideoSpinner"))->isVisible());

    s.thumbnailer->release(second);
    s.screen.settle();
    QVERIFY(s.model->hasVideoThumbnail());
    QVERIFY(!s.screen.find(QStringLiteral("momentVideoSpinner"))->isVisible());
    QCOMPARE(s.model->videoThumbnailUrl().fileName(), QStringLiteral("second.jpg"));
    // The first video's thumbnail, made late, is not the second's.
    s.thumbnailer->release(first);
    s.screen.settle();
    QCOMPARE(s.model->videoThumbnailUrl().fileName(), QStringLiteral("second.jpg"));
    // Two requests at width 512, one for each video: replacing the first video asked for one new
    // thumbnail and did not repeat the earlier one.
    QCOMPARE(s.thumbnailer->widths, (QList<int>{512, 512}));
}

void TestMomentPublishPage::theCameraAddsItsPhoto()
{
    PublishScreen s;
    QVERIFY(s.load());
    QVERIFY(s.screen.click(QStringLiteral("toolCamera"))); // abandoned
    s.screen.settle();
    // The camera was opened once, with the quality and size limit the page asks for. As no photo
    // has been set on the fake yet, the shot counts as abandoned and the draft must stay empty.
    QCOMPARE(s.camera->taken, 1);
    QCOMPARE(s.camera->quality, 85);
    QCOMPARE(s.camera->maxSize, QSize(1920, 1920));
    QVERIFY(s.model->imagePaths().isEmpty());

    s.camera->photo = s.file(QStringLiteral("shot.jpg"));
    QVERIFY(s.screen.click(QStringLiteral("toolCamera")));
    s.screen.settle();
    QCOMPARE(s.model->imagePaths(), QStringList{s.files.filePath(QStringLiteral("shot.jpg"))});
    QVERIFY(s.screen.findText(QStringLiteral("1/9")));
}

// Limited access is refused just like denied access. The message names what was being chosen,
// images or video, so the two buttons need separate rows.
void TestMomentPublishPage::withoutPermissionThePickerStaysShut_data()
{
    QTest::addColumn<int>("permission");
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("message");
    QTest::newRow("images denied") << int(PhotoLibrary::Permission::denied) << false << "需要相册权限才能选择图片";
    QTest::newRow("images limited") << int(PhotoLibrary::Permission::limited) << false << "需要相册权限才能选择图片";
    QTest::newRow("video denied") << int(PhotoLibrary::Permission::denied) << true << "需要相册权限才能选择视频";
}

void TestMomentPublishPage::withoutPermissionThePickerStaysShut()
{
    QFETCH(int, permission);
    QFETCH(bool, video);
    QFETCH(QString, message);
    PublishScreen s;
    s.library->permission = PhotoLibrary::Permission(permission);
    QVERIFY(s.load());
    // The pages are counted after loading and before the tap. An equal count afterwards shows that
    // no picker was pushed, which the message alone would not prove.
    const int pages = int(s.router()->pages().size());
    QVERIFY(s.screen.click(video ? QStringLiteral("toolVideo") : QStringLiteral("toolAlbum")));
    s.screen.settle();
    QCOMPARE(s.bars(), QStringList{message});
    QCOMPARE(int(s.router()->pages().size()), pages);
}

// The panel and the field take turns: opening the panel takes focus from the editor, and clicking
// the editor closes the panel. The steps build on one another, as each click's effect depends on
// whether the panel is open at that moment.
void TestMomentPublishPage::theEmojiPanelAndTheFieldShareTheFocus()
{
    PublishScreen s;
    QVERIFY(s.load());
    QQuickItem *editor = s.screen.find(QStringLiteral("momentPublishEditor"));
    QVERIFY(editor->hasActiveFocus());

    QVERIFY(s.screen.click(QStringLiteral("toolEmoji")));
    s.screen.settle();
    QVERIFY(!editor->hasActiveFocus());
    QVERIFY(s.model->showEmojiPanel());
    QCOMPARE(s.screen.find(QStringLiteral("momentPublishEmojiArea"))->height(), 260.0);
    QVERIFY(s.screen.find(QStringLiteral("toolEmoji"))->property("isActive").toBool());

    QVERIFY(s.screen.click(QStringLiteral("momentPublishEditor")));
    s.screen.settle();
    QVERIFY(!s.model->showEmojiPanel());

    // The area outside the field: closes the panel first, then gives the field the focus and
    // leaves it there.
    QVERIFY(s.screen.click(QStringLiteral("toolEmoji")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("momentPublishArea")));
    s.screen.settle();
    // The first click outside the field only closes the panel and leaves the editor without focus.
    // The second gives it focus, and a third must not take it away again.
    QVERIFY(!s.model->showEmojiPanel());
    QVERIFY(!editor->hasActiveFocus());
    QVERIFY(s.screen.click(QStringLiteral("momentPublishArea")));
    s.screen.settle();
    QVERIFY(editor->hasActiveFocus());
    QVERIFY(s.screen.click(QStringLiteral("momentPublishArea")));
    s.screen.settle();
    QVERIFY(editor->hasActiveFocus());

    // "@" goes where the caret is.
    editor->setProperty("text", QStringLiteral("hi"));
    editor->forceActiveFocus();
    // The caret is set between the two letters, so the mention button has to turn "hi" into "h@i".
    // With the caret left at the end, inserting and plain appending would give the same text.
    editor->setProperty("cursorPosition", 1);
    QVERIFY(s.screen.click(QStringLiteral("toolMention")));
    s.screen.settle();
    QCOMPARE(s.model->text(), QStringLiteral("h@i"));
}

// The sound behaviour kept instead of a click there taking the focus from the field: leaving
// the field ends an input method's composition, and the words being composed were lost.
void TestMomentPublishPage::aClickBelowTheTextFocusesTheFieldAndKeepsTheText()
{
    PublishScreen s;
    QVERIFY(s.load());
    QQuickItem *editor = s.screen.find(QStringLiteral("momentPublishEditor"));
    QQuickItem *scroller = s.screen.find(QStringLiteral("momentPublishScroller"));
    // The point lies halfway across the scroller and 20 above its bottom edge, in scene
    // coordinates. The check after it makes sure that this is really below the editor; if the
    // editor grew to fill the scroller, the clicks would hit the field itself and the test would
    // prove nothing.
    const QPoint below = scroller->mapToScene(QPointF(scroller->width() / 2, scroller->height() - 20)).toPoint();
    QVERIFY(below.y() > editor->mapToScene(QPointF(0, editor->height())).y());
    const auto clickBelow = [&] {
        // The click goes to the window at a position, not to a named item, so whichever item lies
        // there receives it, as with a real mouse.
        QTest::mouseClick(&s.screen.window(), Qt::LeftButton, Qt::NoModifier, below);
        s.screen.settle();
    };

    QVERIFY(s.screen.type(QStringLiteral("momentPublishEditor"), QStringLiteral("周末爬山 ")));
    // The click is made twice with the field already focused, so a handler that toggled the focus
    // would be caught. The trailing space in the text shows that nothing is trimmed on the way.
    for (int click = 0; click < 2; ++click) {
        clickBelow();
        QVERIFY(editor->hasActiveFocus());
        QCOMPARE(editor->property("text").toString(), QStringLiteral("周末爬山 "));
        QCOMPARE(s.model->text(), QStringLiteral("周末爬山 "));
        QVERIFY(s.enabled(QStringLiteral("momentPublishButton")));
    }

    // Words still being composed stay, and are taken in once the input method commits them.
    QInputMethodEvent composing(QStringLiteral("nihao"), {});
    // The event carries preedit text only, so "nihao" is displayed in the field but is not yet
    // part of its text.
    QCoreApplication::sendEvent(editor, &composing);
    clickBelow();
    QVERIFY(editor->hasActiveFocus());
    QCOMPARE(editor->property("preeditText").toString(), QStringLiteral("nihao"));
    // An event with an empty preedit and a commit string ends the composition: "nihao" disappears
    // and "你好" is inserted at the caret, after the trailing space typed earlier.
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("你好"));
    QCoreApplication::sendEvent(editor, &committed);
    s.screen.settle();
    QCOMPARE(s.model->text(), QStringLiteral("周末爬山 你好"));

    // Tabbed away, the field takes the focus back from such a click.
    s.screen.key(Qt::Key_Tab);
    QVERIFY(!editor->hasActiveFocus());
    clickBelow();
    QVERIFY(editor->hasActiveFocus());
}

void TestMomentPublishPage::unavailableFacilitiesSaySo()
{
    PublishScreen s(false); // this build's library, camera and thumbnailer
    QVERIFY(s.load());
    const int pages = int(s.router()->pages().size());
    const auto bars = std::make_shared<ShownBars>(s.screen.container.read(appSnackBarProvider));
    // The pictures and videos folders are the library: both open the picker.
    for (const QString &tool : {QStringLiteral("toolAlbum"), QStringLiteral("toolVideo")}) {
        QVERIFY(s.screen.click(tool));
        s.screen.settle();
        QVERIFY2(s.pickerShown(), qPrintable(tool));
        // An invalid QVariant closes the picker without a choice. It has to be closed in each
        // round, or the second tool's check would find the first tool's picker still open, and the
        // page count at the end would not match.
        s.answerPicker(QVariant());
    }
    QVERIFY(s.screen.click(QStringLiteral("toolCamera")));
    s.screen.settle();
    s.screen.clock.advance(5s);
    s.screen.settle();
    // Exactly one text is expected, so the camera tap reports the missing facility and the two
    // picker taps add no message of their own.
    QCOMPARE(bars->texts, QStringList(1, QStringLiteral("此功能暂未开放")));
    QCOMPARE(int(s.router()->pages().size()), pages);
    QVERIFY(!s.model->hasVideo());
    QVERIFY(s.model->imagePaths().isEmpty());
    QVERIFY(!s.enabled(QStringLiteral("momentPublishButton")));
}

// The same Back button has two jobs. In the desktop panel it sets the panel type to none; on a
// pushed route it pops the page. The pages are counted after the push, so one fewer means that
// just that route went.
void TestMomentPublishPage::backClosesTheDesktopPanelOrTheRoute()
{
    {
        PublishScreen s;
        QVERIFY(s.loadInPanel());
        QVERIFY(s.screen.click(QStringLiteral("momentPublishBack")));
        s.screen.settle();
        QCOMPARE(s.panel()->desktopPanelType, DesktopPanelType::none);
    }
    PublishScreen s;
    const auto pushed = s.router()->pushPage(QStringLiteral("MomentPublishPage"),
                                             {{QStringLiteral("isDark"), false}, {QStringLiteral("isDesktop"), false}});
    s.screen.settle();
    const int pages = int(s.router()->pages().size());
    QVERIFY(s.load(false));
    QVERIFY(s.screen.click(QStringLiteral("momentPublishBack")));
    s.screen.settle();
    QCOMPARE(int(s.router()->pages().size()), pages - 1);
}

// Walks the page through its main looks and grabs each in both themes. The checks in between only
// make sure that the intended state was reached before the picture is taken.
void TestMomentPublishPage::grabs()
{
    {
        PublishScreen s;
        QVERIFY(s.load());
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("moment_publish_empty"));
        // The state is changed after the empty page has been grabbed, so one screen serves both
        // pictures. The very long topic name tests how the sheet copes with a label that may not
        // fit.
        MomentState state = s.moments()->state();
        state.hotTopics = {hotTopic(QStringLiteral("旅行"), 12, true), hotTopic(QStringLiteral("一个很长很长很长的话题名字"), 3, false)};
        s.moments()->setState(state);
        s.model->setText(longText());
        s.model->addCustomTopic(QStringLiteral("旅行"));
        s.model->addCustomTopic(QStringLiteral("周末"));
        QVERIFY(s.pick(s.images(5)));
        s.screen.settle();
        s.screen.grabBothThemes(QStringLiteral("moment_publish_images"));
        QVERIFY(s.screen.click(QStringLiteral("toolTopic")));
        s.screen.settle();
        s.screen.grabBothThemes(QStringLiteral("moment_publish_topic_sheet"));
    }
    {
        PublishScreen s;
        s.answerSettings(true, true);
        QVERIFY(s.load());
        s.model->setText(QStringLiteral("视频动态"));
        QVERIFY(s.pick({s.file(QStringLiteral("clip.mp4"))}, true));
        s.screen.grabBothThemes(QStringLiteral("moment_publish_video"));
        QVERIFY(s.screen.click(QStringLiteral("momentVisibilityChip")));
        s.screen.settle();
        s.screen.grabBothThemes(QStringLiteral("moment_publish_visibility_sheet"));
    }
    {
        PublishScreen s;
        QVERIFY(s.load());
        QVERIFY(s.pick(s.images(3)));
        // The reply is due after 1 s and the clock is not advanced here, so the first upload stays
        // under way and the progress row holds still for the grab.
        s.screen.backend.setRoute("POST", kImageUploadPath,
                                  FakeReply::envelope(0, "ok", boost::json::object{{"url", "/uploads/1"}}).after(1s));
        QVERIFY(s.screen.click(QStringLiteral("toolEmoji")));
        QVERIFY(s.screen.click(QStringLiteral("momentPublishButton")));
        s.screen.settle();
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("moment_publish_uploading"));
    }
    {
        // As wide as the desktop's right panel.
        PublishScreen s;
        s.screen.window().resize(360, 720);
        QVERIFY(s.load());
        s.model->setText(longText());
        QVERIFY(s.pick(s.images(1)));
        s.screen.settle();
        // At a width of 360 the single-image rule gives 229.6, so the tile fits with room to
        // spare; this guards against a tile sized for a wider page running out of the panel.
        QVERIFY(s.screen.find(QStringLiteral("momentPublishImage0"))->width() <= 360);
        s.screen.grabBothThemes(QStringLiteral("moment_publish_panel"));
    }
}

// The test class has Q_OBJECT and is defined in this .cpp, so its meta-object code has to be
// included at the end, once the class is complete. Without that include the program does not link.
QTEST_MAIN(TestMomentPublishPage)
#include "tst_moment_publish_page.moc"
