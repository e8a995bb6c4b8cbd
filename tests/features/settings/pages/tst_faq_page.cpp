/*
 * Checks the FAQ catalogue through plain function calls and the FAQ page through its QML. The two
 * catalogue tests work on lists alone and need no window content; the others build a FaqScreen,
 * open the page, then click or type by object name or shown text. Each interaction is followed by
 * settle before its effect is read. Snack bars are read from the AppSnackBar held by the fixture's
 * container, and their expiry is reached by advancing the fixture's clock, not by waiting.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "features/settings/pages/faq_page/faq_catalog.h"
#include "lanmere_build_config.h"
#include "shared/utils/snackbar_utils.h"
#include "support/recording_haptics.h"
#include "support/dialog_host_qml.h"
#include "support/screen_fixture.h"
#include "support/snack_bar_texts.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Flattens category by category in list order, so comparing the result catches a wrong order as
// well as a wrong set.
QStringList questionsOf(const QList<FAQCategory> &categories)
{
    QStringList questions;
    for (const FAQCategory &category : categories)
        for (const FAQItem &item : category.items)
            questions.append(item.question);
    return questions;
}

// The page under the dialog host with bars shown, the server's settings never loaded.
struct FaqScreen
{
    // Declared before bars, whose initializer reads screen.container. Members are destroyed in
    // reverse, so the removeHost call in the destructor also runs while the container still
    // exists.
    ScreenFixture screen{QSize(520, 900)};
    RecordingHaptics haptics;
    std::shared_ptr<AppSnackBar> bars = screen.container.read(appSnackBarProvider);

    FaqScreen() { bars->addHost(); }
    ~FaqScreen() { bars->removeHost(); }

    // Returns false without settling when the QML fails to load, so callers wrap it in QVERIFY
    // before touching the page.
    bool open(bool embedded = false)
    {
        const QByteArray qml = pageUnderDialogsQml("Lanmere.Settings", "FAQPage", {"embedded"});
        if (!screen.loadQml(qml, {{QStringLiteral("embedded"), embedded}}))
            return false;
        screen.settle();
        return true;
    }
    // A sheet that cannot be found counts as closed. A negative check therefore passes on a wrong
    // name too, which is why both sheet names are also checked as open somewhere in these tests.
    bool sheetOpen(const char *name) const
    {
        QObject *sheet = screen.findObject(QString::fromLatin1(name));
        return sheet && sheet->property("opened").toBool();
    }
    // The question is located by its shown text, which must match exactly what the catalogue
    // holds; false means it was not found or could not be clicked.
    bool clickQuestion(const QString &question)
    {
        QQuickItem *label = screen.findText(question);
        return label && screen.clickItem(label);
    }
    QStringList shownCounts() const
    {
        QStringList counts;
        for (QQuickItem *count : screen.findAll(QStringLiteral("faqCategoryCount")))
            counts.append(count->property("text").toString());
        return counts;
    }
    // The pointer is moved off the page first so that no hover effect gets into the picture.
    void grab(const QString &name)
    {
        screen.movePointerAway();
        screen.grabBothThemes(name);
    }
};

} // namespace

class TestFaqPage : public QObject
{
    Q_OBJECT

private slots:
    void filtersAsTyped_data();
    void filtersAsTyped();
    void namesTheService();
    void searchNarrowsTheCards();
    void answersAskWhetherTheyHelped();
    void supportIsCopiedNeverOpened();
    void embeddedHasNoBarNorButton();
};

void TestFaqPage::filtersAsTyped_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("questions");
    // Neither the title nor the question holds these letters, so the hit has to come from other
    // text of the item, such as its answer.
    QTest::newRow("APP in capitals") << "APP" << QStringList{"联系人"} << QStringList{"联系人列表为什么是空的？"};
    QTest::newRow("注册") << "注册" << QStringList{"入门指南"} << QStringList{"如何注册账号？"};
    // A blank is a query like any other and is not trimmed away: it keeps 7 of the 24 questions,
    // while an empty query keeps all of them.
    QTest::newRow("one blank") << " " << QStringList{"联系人", "聊天与消息", "隐私与安全", "账号与设置"}
                               << QStringList{"联系人列表为什么是空的？", "在线状态会实时更新吗？", "消息发送失败怎么办？", "如何屏蔽某人？",
                                              "如何修改昵称和头像？", "如何设置聊天背景和字体？", "如何开启/关闭通知？"};
    QTest::newRow("no match") << "zzz" << QStringList{} << QStringList{};
    // Only Latin letters fold: the full-width "Ａ" stays itself.
    QTest::newRow("full-width letters") << "ＡＰＰ" << QStringList{} << QStringList{};
}

void TestFaqPage::filtersAsTyped()
{
    QFETCH(QString, query);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, questions);
    const QList<FAQCategory> all = faq_catalog::categories(QStringLiteral("Lanmere"));
    const QList<FAQCategory> kept = faq_catalog::filtered(all, query);
    QStringList keptTitles;
    for (const FAQCategory &category : kept)
        keptTitles.append(category.title);
    QCOMPARE(keptTitles, titles);
    // Categories are narrowed inside as well: a kept category carries just its matching questions,
    // not its full list.
    QCOMPARE(questionsOf(kept), questions);
    QCOMPARE(faq_catalog::filtered(all, QString()), all);
    // This total agrees with the counts on the page's cards, 4 + 3 + 5 + 4 + 4 + 4 = 24. Adding a
    // question means changing both places.
    QCOMPARE(questionsOf(all).size(), 24);
}

void TestFaqPage::namesTheService()
{
    const QList<FAQCategory> all = faq_catalog::categories(QStringLiteral("Tovik"));
    QVERIFY(all.constFirst().items.constFirst().answer.startsWith(QStringLiteral("打开Tovik，点击「注册」")));
    QVERIFY(all.constLast().items.constLast().answer.endsWith(QStringLiteral("允许Tovik发送通知。")));
    // Five parts means four line breaks survive in this answer.
    QCOMPARE(all[2].items[0].answer.split(u'\n').size(), 5);
}

void TestFaqPage::searchNarrowsTheCards()
{
    FaqScreen s;
    QVERIFY(s.open());
    // The settings never loaded: the product name stands in.
    QVERIFY(s.clickQuestion(QStringLiteral("如何注册账号？")));
    s.screen.settle();
    QVERIFY(s.screen.findText(QStringLiteral("打开Lanmere，点击「注册」，输入用户名、密码即可完成注册。用户名注册后不可修改，请谨慎填写。")));
    // The answer sheet is dismissed before the page below it is used again.
    s.screen.key(Qt::Key_Escape);
    s.screen.settle();

    QCOMPARE(s.shownCounts(), (QStringList{"4 个问题", "3 个问题", "5 个问题", "4 个问题", "4 个问题", "4 个问题"}));
    QVERIFY(s.screen.unnamedFocusables().isEmpty());
    s.grab(QStringLiteral("faq_page"));
    QVERIFY(s.screen.type(QStringLiteral("faqSearch"), QStringLiteral("APP")));
    s.screen.settle();
    QCOMPARE(s.shownCounts(), QStringList{"1 个问题"});
    QVERIFY(s.screen.findText(QStringLiteral("联系人列表为什么是空的？")));

    QVERIFY(s.screen.type(QStringLiteral("faqSearch"), QStringLiteral("zzz")));
    s.screen.settle();
    QVERIFY(s.screen.find(QStringLiteral("faqEmpty"))->isVisible());
    QVERIFY(s.screen.findText(QStringLiteral("未找到相关问题")));
    s.grab(QStringLiteral("faq_empty"));
    // The empty result has its own way to support, separate from the page's support button, and
    // both lead to the same sheet.
    QVERIFY(s.screen.click(QStringLiteral("faqEmptySupport")));
    s.screen.settle();
    QVERIFY(s.sheetOpen("faqSupportSheet"));
}

void TestFaqPage::answersAskWhetherTheyHelped()
{
    FaqScreen s;
    QVERIFY(s.open());
    QVERIFY(s.clickQuestion(QStringLiteral("消息发送失败怎么办？")));
    s.screen.settle();
    QVERIFY(s.sheetOpen("faqAnswerSheet"));
    // The whole list is compared, so a second haptic call while opening the answer would fail
    // here.
    QCOMPARE(s.haptics.calls, QStringList{"selection"});
    QVERIFY(s.screen.findText(QStringLiteral("这个回答对您有帮助吗？")));
    s.grab(QStringLiteral("faq_answer"));
    QVERIFY(s.screen.click(QStringLiteral("faqHelpful")));
    s.screen.settle();
    QVERIFY(!s.sheetOpen("faqAnswerSheet"));
    QCOMPARE(barTexts(*s.bars), QStringList{"感谢您的反馈！"});
    // Adds the exit time to the display time, since the bar has to be gone completely before the
    // next thanks can be told from this one.
    s.screen.clock.advance(AppSnackBar::kPlainShownFor + AppSnackBar::kExitDuration);
    QVERIFY(barTexts(*s.bars).isEmpty());

    // Again on another answer: thanked again.
    QVERIFY(s.clickQuestion(QStringLiteral("如何撤回消息？")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("faqHelpful")));
    s.screen.settle();
    QCOMPARE(barTexts(*s.bars), QStringList{"感谢您的反馈！"});

    QVERIFY(s.clickQuestion(QStringLiteral("如何撤回消息？")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("faqNotHelpful")));
    s.screen.settle();
    // An unhelpful answer swaps one sheet for the other: the answer closes and support opens.
    QVERIFY(!s.sheetOpen("faqAnswerSheet"));
    QVERIFY(s.sheetOpen("faqSupportSheet"));
}

void TestFaqPage::supportIsCopiedNeverOpened()
{
    FaqScreen s;
    QVERIFY(s.open());
    QVERIFY(s.screen.click(QStringLiteral("faqSupportButton")));
    s.screen.settle();
    QVERIFY(s.sheetOpen("faqSupportSheet"));
    // Account and link are taken from the build configuration, so the test holds for whatever
    // values are built in.
    QVERIFY(s.screen.findText(QStringLiteral("QQ：") + QString::fromUtf8(build::supportAccount)));
    s.grab(QStringLiteral("faq_support"));
    QVERIFY(s.screen.click(QStringLiteral("faqOnlineSupport")));
    s.screen.settle();
    QVERIFY(!s.sheetOpen("faqSupportSheet"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(build::supportUrl));
    // The link goes to the clipboard alone; nothing may reach the platform's launcher.
    QVERIFY(s.screen.platform.urlLauncher.launched.isEmpty());
    QCOMPARE(barTexts(*s.bars), QStringList{"在线客服链接已复制，请粘贴到浏览器打开"});
    // Lets the first bar expire, so that the later comparison sees the text of the second copy by
    // itself.
    s.screen.clock.advance(AppSnackBar::kPlainShownFor + AppSnackBar::kExitDuration);

    QVERIFY(s.screen.click(QStringLiteral("faqSupportButton")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("faqSupportAccount")));
    s.screen.settle();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(build::supportAccount));
    QCOMPARE(barTexts(*s.bars), QStringList{"QQ " + QString::fromUtf8(build::supportAccount) + " 已复制到剪贴板"});
}

void TestFaqPage::embeddedHasNoBarNorButton()
{
    FaqScreen s;
    QVERIFY(s.open(true));
    // Both hidden items are looked up and used directly: when embedded they still exist and are
    // merely not visible.
    QVERIFY(!s.screen.find(QStringLiteral("page"))->property("topBar").value<QQuickItem *>()->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("faqSupportButton"))->isVisible());
    QVERIFY(s.screen.find(QStringLiteral("faqSearch"))->isVisible());
    s.grab(QStringLiteral("faq_embedded"));
}

QTEST_MAIN(TestFaqPage)
#include "tst_faq_page.moc"
