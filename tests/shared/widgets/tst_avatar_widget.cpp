/*
 * Checks the avatar at three depths: AvatarWidgetState alone for letter, colour, tier and cache
 * lookup, the image provider's size arithmetic, and the QML item on a ScreenFixture page whose
 * fake backend serves the pictures. The cases share the avatar cache directory on disk, which is
 * emptied before the first of them and after each one, so that a file left by one cannot answer
 * another's lookup. Lookups and downloads end later through the event loop, so a test reads the
 * state right after a change first and then waits for the end with QTRY macros.
 */
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQuickImageResponse>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

#include "core/theme/app_colors.h"
#include "shared/utils/avatar_cache_manager.h"
#include "shared/widgets/avatar_image_provider.h"
#include "shared/widgets/avatar_widget.h"
#include "shared/widgets/premium_tier.h"
#include "support/heap_text.h"
#include "support/png_bytes.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using testing::FakeReply;
using testing::heapText;
using testing::pngBytes;
using testing::ScreenFixture;

// The avatar's decisions (letter, colour, tier, lookup) in C++, its picture through the
// image provider, and the view in a gallery.
class TestAvatarWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void letter_data();
    void letter();
    void placeholderColourOnlyHashesWhenAPictureWasExpected();
    void tier_data();
    void tier();
    void changingTheReferenceLooksTheCacheUpAgain();
    void pictureIsDecodedAtTwiceTheSize();
    void viewShowsPictureSpinnerOrLetter();
    void ringFadesWithTheTier();
    void gallery();
};

namespace {

const QByteArray kAvatar = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Item {
    AvatarWidget { objectName: "avatar"; name: ""; size: 52 }
}
)";

// One avatar on a page, with these inputs.
QQuickItem *loadAvatar(ScreenFixture &screen, const QVariantMap &inputs)
{
    // The inputs are set after the page has loaded, in the sorted key order of QVariantMap, so
    // avatarUrl arrives before name and userId. A key has to match a property the QML type
    // declares: setProperty() on an unknown name adds a dynamic property and the view stays as it
    // was. Null comes back when the page fails to load, which callers check.
    if (!screen.loadQml(kAvatar))
        return nullptr;
    QQuickItem *avatar = screen.find(QStringLiteral("avatar"));
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        avatar->setProperty(it.key().toUtf8().constData(), it.value());
    return avatar;
}

// Expects one such warning in the running test. Each call covers a single message, and a test that
// ends without having printed it fails, so call this once per picture that is meant to fail.
void ignoreFailedPictures()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QML Image: no avatar picture")));
}

} // namespace

void TestAvatarWidget::initTestCase()
{
    // Test mode has to be on before the cache directory is asked for, so that locations taken from
    // QStandardPaths lie apart from the user's own when the next line deletes a whole tree.
    QStandardPaths::setTestModeEnabled(true);
    QDir(AvatarCacheManager::cacheDirectory()).removeRecursively();
}

void TestAvatarWidget::cleanup()
{
    // Runs after each data row too. A prefetch still under way could write its file after the
    // directory was removed and leave it for the next test, so the count has to reach zero first.
    QTRY_COMPARE(AvatarCacheManager::prefetchesInFlight(), 0);
    QDir(AvatarCacheManager::cacheDirectory()).removeRecursively();
}

void TestAvatarWidget::letter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("letter");
    QTest::newRow("empty") << QString() << QStringLiteral("?");
    QTest::newRow("lower-case Latin") << QStringLiteral("alice") << QStringLiteral("A");
    QTest::newRow("Chinese") << QStringLiteral("张三") << QStringLiteral("张");
    // The letter is the first character as a reader sees it, not the first QChar. This family is
    // three emoji held together by two joiners, 2+1+2+1+2 = 8 UTF-16 units, and cutting after one
    // unit would leave half a surrogate pair.
    QTest::newRow("family emoji") << QStringLiteral("👨‍👩‍👧 home") << QStringLiteral("👨‍👩‍👧");
    // A flag is two regional indicators, four UTF-16 units, which have to stay together.
    QTest::newRow("flag") << QStringLiteral("🇨🇳x") << QStringLiteral("🇨🇳");
    // Upper-casing has to keep the combining accent on its base letter: two code points go in and
    // two come out.
    QTest::newRow("combining accent") << QStringLiteral("e\u0301mile") << QStringLiteral("E\u0301");
}

void TestAvatarWidget::letter()
{
    QFETCH(QString, name);
    QFETCH(QString, letter);
    AvatarWidgetState state;
    // The string passed in is a temporary that is gone by the next line, so letter() is right only
    // if the state keeps its own hold on the text.
    state.setName(QString::fromUtf8(name.toUtf8()));
    QCOMPARE(state.letter(), letter);
}

// Walks one state through the sources of the colour: the fixed blue while no reference is set,
// then the hash of the name, then the hash of the user id, which takes precedence over the name.
void TestAvatarWidget::placeholderColourOnlyHashesWhenAPictureWasExpected()
{
    AvatarWidgetState state;
    QCOMPARE(state.placeholderColor(), QColor::fromRgba(0xFF65AADD));
    state.setName(heapText("Bob"));
    QCOMPARE(state.placeholderColor(), QColor::fromRgba(0xFF65AADD));

    // The spy starts after setName(), so the one signal counted below comes from setting the
    // reference.
    QSignalSpy colour(&state, &AvatarWidgetState::placeholderColorChanged);
    state.setAvatarUrl(heapText("null")); // a reference was given, even one that leads nowhere
    QCOMPARE(colour.size(), 1);
    QCOMPARE(state.placeholderColor(), QColor::fromRgba(AppColors::getAvatarColor(u"Bob")));
    state.setUserId(heapText("u-42"));
    QCOMPARE(state.placeholderColor(), QColor::fromRgba(AppColors::getAvatarColor(u"u-42")));
    // Guards the two comparisons above: if both texts hashed to the same colour, they could not
    // tell which of them was used.
    QVERIFY(AppColors::getAvatarColor(u"u-42") != AppColors::getAvatarColor(u"Bob"));
}

void TestAvatarWidget::tier_data()
{
    QTest::addColumn<QString>("premiumType");
    QTest::addColumn<QString>("tier");
    QTest::newRow("absent") << QString() << QString();
    QTest::newRow("blank") << QStringLiteral("   ") << QString();
    QTest::newRow("yearly") << QStringLiteral("yearly") << QStringLiteral("yearly");
    // The word is found inside a longer text and in any mix of cases; "PrO_YeAr_plan" counts as
    // yearly because it contains "year".
    QTest::newRow("mixed-case year") << QStringLiteral("PrO_YeAr_plan") << QStringLiteral("yearly");
    QTest::newRow("annual") << QStringLiteral("Annual member") << QStringLiteral("yearly");
    QTest::newRow("SEASON") << QStringLiteral("SEASON") << QStringLiteral("quarterly");
    QTest::newRow("blanks around quarterly") << QStringLiteral(" quarterly ") << QStringLiteral("quarterly");
    QTest::newRow("Quarter pass") << QStringLiteral("Quarter pass") << QStringLiteral("quarterly");
    // A text without one of the known words gives the empty tier, which means no ring, rather than
    // being passed through.
    QTest::newRow("other words") << QStringLiteral("monthly") << QString();
    QTest::newRow("semantic state") << QStringLiteral("warning") << QString();
}

void TestAvatarWidget::tier()
{
    QFETCH(QString, premiumType);
    QFETCH(QString, tier);
    // The free function and the state are asked separately, so the two cannot drift apart on what
    // a text means.
    QCOMPARE(PremiumTier::normalize(QString::fromUtf8(premiumType.toUtf8())), tier);
    AvatarWidgetState state;
    state.setPremiumType(QString::fromUtf8(premiumType.toUtf8()));
    QCOMPARE(state.tier(), tier);
    // 2600 belongs to yearly alone; quarterly and the empty tier both read 1700.
    QCOMPARE(state.pulsePeriod(), tier == u"yearly" ? 2600 : 1700);
}

void TestAvatarWidget::changingTheReferenceLooksTheCacheUpAgain()
{
    ScreenFixture screen; // the server the references resolve against
    // The cached file is planted under the absolute address while the state is given the bare
    // path. The lookup finds it only if the state resolves the path against the server before
    // deriving the file name.
    const QString url = screen.backend.baseUrl() + QStringLiteral("/uploads/c.png");
    QVERIFY(QDir().mkpath(AvatarCacheManager::cacheDirectory()));
    QFile cached(AvatarCacheManager::filePathFor(url));
    QVERIFY(cached.open(QIODevice::WriteOnly));
    cached.write(pngBytes(Qt::red, QSize(4, 4)));
    // Closing flushes the bytes, so the file is complete on disk before the lookup starts.
    cached.close();

    AvatarWidgetState state;
    QSignalSpy lookups(&state, &AvatarWidgetState::lookupChanged);
    state.setAvatarUrl(heapText("/uploads/c.png"));
    // The lookup ends through the event loop. Until then the state has to say "not checked" and
    // offer no source, or the view would settle on the letter too early.
    QVERIFY(!state.cacheChecked());
    QVERIFY(state.imageSource().isEmpty());
    QTRY_VERIFY(state.cacheChecked());
    QCOMPARE(state.cachedFile(), AvatarCacheManager::filePathFor(url));
    // The address is percent-encoded so that its own colon and slashes stay part of the image id,
    // and the radius remains the one query after it.
    QCOMPARE(state.imageSource(),
             QUrl(QStringLiteral("image://avatar/") + QUrl::toPercentEncoding(url) + QStringLiteral("?radius=0.5")));

    // A new reference shows the loading layer until its own lookup ends; an older lookup
    // ending late changes nothing.
    state.setAvatarUrl(heapText("/uploads/other.png"));
    // Set before the event loop has run again, so the lookup for other.png is overtaken while
    // still pending.
    state.setAvatarUrl(heapText("/uploads/missing.png"));
    QVERIFY(!state.cacheChecked());
    QVERIFY(state.cachedFile().isEmpty());
    QTRY_VERIFY(state.cacheChecked());
    QVERIFY(state.cachedFile().isEmpty());
    // Gives an overtaken lookup one more chance to report before the signals are counted.
    QCoreApplication::processEvents();
    QCOMPARE(lookups.size(), 5); // three starts, two ends: the superseded lookup never landed
    QCOMPARE(screen.backend.requests().size(), 0); // looking up never downloads
}

void TestAvatarWidget::pictureIsDecodedAtTwiceTheSize()
{
    // The picture is scaled to cover the target, so the larger of the two ratios counts: 104/300 =
    // 0.35 and 104/200 = 0.52, and 300 × 0.52 = 156 by 104.
    QCOMPARE(AvatarImageProvider::decodedSize(QSize(300, 200), QSize(104, 104)), QSize(156, 104));
    // A small picture is enlarged by the same rule: 104/20 = 5.2 beats 104/40 = 2.6, giving 104 by
    // 208.
    QCOMPARE(AvatarImageProvider::decodedSize(QSize(20, 40), QSize(104, 104)), QSize(104, 208));
    // An invalid size on either side gives an invalid result instead of a division by it.
    QVERIFY(!AvatarImageProvider::decodedSize(QSize(), QSize(104, 104)).isValid());
    QVERIFY(!AvatarImageProvider::decodedSize(QSize(10, 10), QSize()).isValid());

    ScreenFixture screen;
    screen.backend.setRoute("GET", QStringLiteral("/uploads/wide.png"),
                            FakeReply::raw(pngBytes(Qt::blue, QSize(600, 400)), "image/png"));
    QQuickItem *avatar = loadAvatar(screen, {{"name", heapText("Wide")}, {"avatarUrl", heapText("/uploads/wide.png")}});
    QVERIFY(avatar);
    auto *picture = screen.find<QQuickItem>(QStringLiteral("avatarPicture"));
    QVERIFY(picture);
    QTRY_COMPARE(avatar->property("shown").toString(), QStringLiteral("picture"));
    // Twice the size of 52 set in kAvatar.
    QCOMPARE(picture->property("sourceSize").toSize(), QSize(104, 104));
    // The image the provider decoded, not the 600 × 400 original.
    QCOMPARE(picture->property("implicitWidth").toReal(), 104.0);
    // Covering the square takes 156 × 104, so 104 on both sides also shows that the overhang was
    // cut off before the image reached the view.
    QCOMPARE(picture->property("implicitHeight").toReal(), 104.0);
}

// Takes one avatar through a chain of references, so each step also checks that nothing of the
// previous one lingers in "shown".
void TestAvatarWidget::viewShowsPictureSpinnerOrLetter()
{
    ScreenFixture screen;
    screen.backend.setRoute("GET", QStringLiteral("/uploads/text.png"), FakeReply::raw("not a picture", "image/png"));
    screen.backend.setRoute("GET", QStringLiteral("/uploads/slow.png"),
                            FakeReply::raw(pngBytes(Qt::green, QSize(8, 8)), "image/png").after(std::chrono::seconds(2)));
    QQuickItem *avatar = loadAvatar(screen, {{"name", heapText("carol")}, {"userId", heapText("u-7")}});
    QVERIFY(avatar);
    QCOMPARE(avatar->property("shown").toString(), QStringLiteral("letter"));

    // "null" leads nowhere: spinner while looked up, then the letter on the hash colour.
    avatar->setProperty("avatarUrl", heapText("null"));
    QCOMPARE(avatar->property("shown").toString(), QStringLiteral("loading"));
    QTRY_COMPARE(avatar->property("shown").toString(), QStringLiteral("letter"));

    // Bytes that are no picture end like a failed download.
    ignoreFailedPictures();
    // The state is read straight after the change and has to be the spinner already, without a
    // moment of the old letter.
    avatar->setProperty("avatarUrl", heapText("/uploads/text.png"));
    QCOMPARE(avatar->property("shown").toString(), QStringLiteral("loading"));
    QTRY_COMPARE(avatar->property("shown").toString(), QStringLiteral("letter"));

    // A slow download keeps the spinner until it lands.
    avatar->setProperty("avatarUrl", heapText("/uploads/slow.png"));
    // The request has to reach the backend before the clock is moved; otherwise the two seconds
    // could pass before the held-back reply was waiting for them.
    QTRY_COMPARE(screen.backend.requestCount(QStringLiteral("/uploads/slow.png")), 1);
    screen.settle();
    QCOMPARE(avatar->property("shown").toString(), QStringLiteral("loading"));
    screen.grab(QStringLiteral("avatar_loading"));
    screen.clock.advance(std::chrono::seconds(2));
    QTRY_COMPARE(avatar->property("shown").toString(), QStringLiteral("picture"));
}

void TestAvatarWidget::ringFadesWithTheTier()
{
    ScreenFixture screen;
    QQuickItem *avatar = loadAvatar(screen, {{"name", heapText("Dan")}, {"premiumType", heapText("yearly")}});
    QVERIFY(avatar);
    // Lets the fade finish, since visibility and width are read as end values here and after each
    // later change.
    screen.settle();
    auto *badge = screen.find<QQuickItem>(QStringLiteral("avatarBadge"));
    QVERIFY(badge && badge->isVisible());
    // 52 + 2 × 3 = 58.
    QCOMPARE(avatar->width(), 58.0); // 3 of ring on every side

    avatar->setProperty("premiumType", QString());
    screen.settle();
    QVERIFY(!badge->isVisible());
    QCOMPARE(avatar->width(), 52.0);
    QCOMPARE(avatar->property("pulse").toReal(), 0.0);

    // Comes back as another tier than it left: this text normalizes to quarterly, and the ring has
    // to take the same room as for yearly.
    avatar->setProperty("premiumType", heapText("SEASON pass"));
    screen.settle();
    QVERIFY(badge->isVisible());
    QCOMPARE(avatar->width(), 58.0);
    QCOMPARE(avatar->property("pulse").toReal(), 0.0);
}

void TestAvatarWidget::gallery()
{
    ScreenFixture screen(QSize(560, 200));
    screen.backend.setRoute("GET", QStringLiteral("/uploads/p.png"),
                            FakeReply::raw(pngBytes(QColor(0x3390EC), QSize(300, 200)), "image/png"));
    // The failed download makes its avatar end as a letter, and it is the one warning expected on
    // the next line.
    screen.backend.setRoute("GET", QStringLiteral("/uploads/broken.png"), FakeReply::raw("oops", "text/plain", 500));
    ignoreFailedPictures();
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    color: Theme.pageBackground
    Row {
        x: 16; y: 16; spacing: 16
        AvatarWidget { name: ""; size: 52 }
        AvatarWidget { name: "alice"; size: 52; avatarUrl: "/uploads/broken.png"; userId: "u-1" }
        AvatarWidget { objectName: "pictured"; name: "Pic"; size: 52; avatarUrl: "/uploads/p.png" }
        AvatarWidget { name: "张三丰"; size: 52; premiumType: "yearly" }
        AvatarWidget { name: "Quinn"; size: 52; premiumType: "quarterly" }
        AvatarWidget { name: "群聊"; size: 90; borderRadius: 25; premiumType: "Annual" }
    }
    Row {
        x: 16; y: 130; spacing: 16
        AvatarWidget { name: "👨‍👩‍👧 family"; size: 36 }
        AvatarWidget { name: "a very long display name that goes on"; size: 20 }
    }
}
)"));
    QTRY_COMPARE(screen.find(QStringLiteral("pictured"))->property("shown").toString(), QStringLiteral("picture"));
    // The wait above covers one avatar. The broken one may still be under way, and a spinner in
    // the grab would make the picture depend on timing.
    QTRY_COMPARE(AvatarCacheManager::prefetchesInFlight(), 0);
    screen.settle();
    const QImage light = screen.grab(QStringLiteral("avatars_light"));
    screen.setDarkTheme(true);
    const QImage dark = screen.grab(QStringLiteral("avatars_dark"));
    // Shows that the theme switch reaches the drawn avatars; it says nothing about which colours
    // are right.
    QVERIFY(light != dark);
}

QTEST_MAIN(TestAvatarWidget)
#include "tst_avatar_widget.moc"
