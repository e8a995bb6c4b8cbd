/*
 * Drives the create-channel sheet as a user would, typing and clicking in a CreateSheetScreen
 * whose backend gives prepared replies. Results are read at three points: the view model, the body
 * of the create request, and the providers that hold the selected chat. Each test builds its own
 * screen, so no input or selection carries over. A test that submits sets its route before
 * clicking create, then waits for the visible outcome, because the reply arrives asynchronously.
 */
#include <QtTest>

#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/widgets/create_sheets/create_channel_sheet_view_model.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "create_sheet_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

class TestCreateChannelSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensPublicAndFollowsTheName();
    void descriptionIsSentTrimmedOrAbsent_data();
    void descriptionIsSentTrimmedOrAbsent();
    void longDescriptionScrollsInsideItsField();
    void refusalShowsTheBarAndKeepsEverything();
};

void TestCreateChannelSheet::opensPublicAndFollowsTheName()
{
    CreateSheetScreen screen;
    QVERIFY(screen.open(false));
    auto *model = screen.viewModel<CreateChannelSheetViewModel>(false);
    QVERIFY(model && model->isPublic());
    QVERIFY(screen.find(QStringLiteral("publicOption"))->property("selected").toBool());
    QVERIFY(!screen.createEnabled());
    screen.grab(QStringLiteral("create_channel_empty_light"));
    screen.setDarkTheme(true);
    screen.grab(QStringLiteral("create_channel_empty_dark"));

    // Spaces and a tab do not count as a name, so create has to stay disabled.
    QVERIFY(screen.type(QStringLiteral("nameField"), heapText("  \t ")));
    screen.settle();
    QVERIFY(!screen.createEnabled());
    QVERIFY(screen.type(QStringLiteral("nameField"), heapText("x")));
    screen.settle();
    QVERIFY(screen.createEnabled()); // no description, no avatar needed
    QVERIFY(screen.click(QStringLiteral("privateOption")));
    QVERIFY(!model->isPublic());
}

// "blanks" and "none" both expect the key to be missing, reached in two ways: a description that
// trims to nothing, and a field never typed in.
void TestCreateChannelSheet::descriptionIsSentTrimmedOrAbsent_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // empty: absent
    QTest::newRow("blanks") << heapText("   ") << QString();
    QTest::newRow("padded") << heapText(" word ") << heapText("word");
    QTest::newRow("none") << QString() << QString();
}

void TestCreateChannelSheet::descriptionIsSentTrimmedOrAbsent()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    CreateSheetScreen screen;
    screen.backend.setRoute("POST", kCreateChatPath, CreateSheetScreen::created("ch-1", 3, "新闻"));
    QVERIFY(screen.open(false));
    // Padded on purpose: the body must carry the name without its outer blanks.
    QVERIFY(screen.type(QStringLiteral("nameField"), heapText(" 新闻 ")));
    if (!typed.isEmpty())
        QVERIFY(screen.type(QStringLiteral("descriptionField"), typed));
    QVERIFY(screen.click(QStringLiteral("createButton")));
    // The sheet closes once the channel is created, so from here on the request has been recorded
    // and the selection can be checked.
    QTRY_VERIFY(!screen.sheet(false));
    const bj::object body = screen.lastCreateBody();
    QCOMPARE(body.at("name").as_string(), "新闻");
    QCOMPARE(body.at("type").as_int64(), 3);
    QCOMPARE(body.at("is_public").as_bool(), true);
    QVERIFY(!body.contains("member_ids"));
    // Absent means no key at all; an empty string in the body would fail here.
    if (sent.isEmpty())
        QVERIFY(!body.contains("description"));
    else
        QCOMPARE(QString::fromStdString(std::string(body.at("description").as_string())), sent);
    // The id comes from the prepared reply, so this shows that the new channel is selected from
    // the server's answer.
    QCOMPARE(screen.container.read(selectedChatIdProvider)->state(), std::optional<QString>(heapText("ch-1")));
    QCOMPARE(screen.container.read(selectedChatInfoProvider)->state()->chatType, ChatType::Channel);
}

void TestCreateChannelSheet::longDescriptionScrollsInsideItsField()
{
    CreateSheetScreen screen(QSize(800, 700));
    QVERIFY(screen.open(false));
    const QString line = heapText("这是一段很长的频道描述，");
    // 12 characters repeated 40 times make 480 with no line break, so the line count below comes
    // from wrapping alone.
    QVERIFY(screen.type(QStringLiteral("descriptionField"), line.repeated(40)));
    screen.settle();
    QQuickItem *field = screen.find(QStringLiteral("descriptionField"));
    QQuickItem *scroll = screen.find(QStringLiteral("descriptionScroll"));
    QVERIFY(field->property("lineCount").toInt() > 3);
    QVERIFY(scroll->height() < field->height()); // the field is taller than its window
    QVERIFY(scroll->height() < 140);
    screen.grab(QStringLiteral("create_channel_filled_light"));
}

void TestCreateChannelSheet::refusalShowsTheBarAndKeepsEverything()
{
    CreateSheetScreen screen(QSize(800, 700));
    // A non-zero envelope code is a refusal; its message must end up in the bar behind the fixed
    // prefix.
    screen.backend.setRoute("POST", kCreateChatPath, FakeReply::envelope(8, "频道名称不可用"));
    QVERIFY(screen.open(false));
    // The tags are part of the name and must come back unchanged after the failure.
    QVERIFY(screen.type(QStringLiteral("nameField"), heapText("<i>频道</i>")));
    QVERIFY(screen.type(QStringLiteral("descriptionField"), heapText("描述")));
    // Private differs from the sheet's public default, so the later check would notice a form that
    // was reset.
    QVERIFY(screen.click(QStringLiteral("privateOption")));
    QVERIFY(screen.click(QStringLiteral("createButton")));
    QTRY_VERIFY(screen.findText(heapText("创建频道失败: Exception: 频道名称不可用")));
    auto *model = screen.viewModel<CreateChannelSheetViewModel>(false);
    QCOMPARE(model->name(), heapText("<i>频道</i>"));
    QCOMPARE(model->description(), heapText("描述"));
    QVERIFY(!model->isPublic());
    // Create must be enabled again after the refusal so that the user can retry, and no chat may
    // have been selected.
    QVERIFY(screen.createEnabled());
    QVERIFY(!screen.container.read(selectedChatIdProvider)->state());
    screen.grab(QStringLiteral("create_channel_failing_light"));
    screen.setDarkTheme(true);
    screen.grab(QStringLiteral("create_channel_failing_dark"));
}

QTEST_MAIN(TestCreateChannelSheet)
#include "tst_create_channel_sheet.moc"
