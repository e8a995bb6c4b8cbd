/*
 * Plays voice messages through bubble controllers and fake audio players, and checks what the
 * bubbles show and which player is current. The controllers share one VoicePlayback through the
 * container; it knows the current message and player, and starting another message stops and
 * releases that player. A test makes bubbles with VoiceFixture::bubble(), taps them, then moves a
 * fake along with reach() or finish(). Fakes are listed in the order they were made, so an index
 * in players.audio tells which tap created which player.
 */
#include <QtTest>

#include "core/platform/unavailable_players.h"
#include "features/chat/services/media_players.h"
#include "features/chat/services/voice_playback.h"
#include "features/chat/widgets/fake_media_players.h"
#include "features/chat/widgets/message_bubble/voice_bubble_controller.h"
#include "shared/utils/snackbar_utils.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

// Voice bubbles playing: one message at a time in the whole client, pause and completion, the
// wave's played bars, failures that leave the bubble idle, and players another bubble released.
class TestVoiceBubble : public QObject
{
    Q_OBJECT
private slots:
    void anotherMessageStopsAndReleasesThePlayingOne();
    void pauseKeepsThePlayedBars();
    void completionReturnsToTheStart();
    void playedBars_data();
    void playedBars();
    void twoBubblesOfOneMessageBothPlay();
    void aReleasedPlayerIsReplacedAndTheTapPlays();
    void aBubbleGoingAwayReleasesTheCurrentPlayer();
    void playFailures_data();
    void playFailures();
};

namespace {

// The bubbles a test makes are declared after its fixture and so destroyed before it, while the
// container they use still exists.
struct VoiceFixture
{
    VoiceFixture()
    {
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
    }
    ~VoiceFixture() { bars->removeHost(); }

    // Makes a controller for a voice message whose address is built from its id, so two calls with
    // the same id give two bubbles of one message. std::nullopt means a message without a
    // duration; the default 65000 ms reads 1:05.
    std::unique_ptr<VoiceBubbleController> bubble(const char *id, std::optional<qint64> durationMs = 65000)
    {
        MessageItem message;
        message.id = heapText(id);
        message.type = MessageItemType::Voice;
        message.mediaUrl = QStringLiteral("https://chat.example.test/uploads/") + message.id + QStringLiteral(".m4a");
        message.mediaDuration = durationMs;
        auto controller = std::make_unique<VoiceBubbleController>();
        controller->setVoice(VoiceBubble::of(message));
        controller->setContainer(screen.container);
        return controller;
    }

    // The text of the first snack bar in the list, or an empty string when there is none.
    QString bar() const { return bars->state().isEmpty() ? QString() : bars->state().constFirst().message; }

    // A tap on each bubble in turn, each run to its end.
    template<typename... Bubbles>
    void tap(const Bubbles &...bubbles)
    {
        ((bubbles->toggle(), screen.settle()), ...);
    }

    ScreenFixture screen;
    // Has to follow screen, whose container it is built with.
    FakeMediaPlayers players{screen.container};
    std::shared_ptr<AppSnackBar> bars;
};

} // namespace

void TestVoiceBubble::anotherMessageStopsAndReleasesThePlayingOne()
{
    VoiceFixture f;
    const auto a = f.bubble("a");
    const auto b = f.bubble("b");
    f.tap(a);
    QVERIFY(a->playing());
    QCOMPARE(f.players.audio.size(), 1);
    QCOMPARE(f.players.audio[0]->played, QList<QUrl>{QUrl("https://chat.example.test/uploads/a.m4a")});
    f.tap(b);
    // One tap on b is enough to end a: its player is released and its bubble goes idle with no
    // call on a itself.
    QVERIFY(f.players.audio[0]->released);
    QVERIFY(!a->playing());
    QVERIFY(b->playing());
    QCOMPARE(f.players.audio.size(), 2);
    const std::shared_ptr<VoicePlayback> playback = f.screen.container.read(voicePlaybackProvider);
    QCOMPARE(playback->currentMessageId(), "b");
    // Compares addresses: the current player is the very object made for b.
    QCOMPARE(playback->currentPlayer().get(), f.players.audio[1].data());
}

void TestVoiceBubble::pauseKeepsThePlayedBars()
{
    VoiceFixture f;
    const auto a = f.bubble("a");
    f.tap(a);
    // 20 bars stand for 65000 ms, so 13000 / 65000 × 20 = 4 are played.
    f.players.audio[0]->reach(13000);
    QCOMPARE(a->shownText(), "0:13");
    QCOMPARE(a->playedBars(), 4);
    f.tap(a);
    QVERIFY(!a->playing());
    QCOMPARE(f.players.audio[0]->shown, AudioPlayer::State::Paused);
    // Once paused, the text goes back to the full length while the bars keep the place reached.
    QCOMPARE(a->shownText(), "1:05");
    QCOMPARE(a->playedBars(), 4);
    // Playing again keeps the same player and starts it anew.
    f.tap(a);
    QVERIFY(a->playing());
    QCOMPARE(f.players.audio.size(), 1);
    QCOMPARE(f.players.audio[0]->played.size(), 2);
}

void TestVoiceBubble::completionReturnsToTheStart()
{
    VoiceFixture f;
    const auto a = f.bubble("a");
    f.tap(a);
    // At 64000 of 65000 ms the bars would be full (19.7, rounded up to 20), so the zeros below
    // come from the reset on completion.
    f.players.audio[0]->reach(64000);
    f.players.audio[0]->finish();
    QVERIFY(!a->playing());
    QCOMPARE(a->positionMs(), 0);
    QCOMPARE(a->playedBars(), 0);
    QCOMPARE(a->shownText(), "1:05");
}

void TestVoiceBubble::playedBars_data()
{
    QTest::addColumn<qint64>("durationMs"); // -1: absent
    QTest::addColumn<qint64>("positionMs");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("text");

    // Without a usable duration there is nothing to divide by, so no bar is filled, but the text
    // still shows the position.
    QTest::newRow("no duration: no played bar") << qint64(-1) << qint64(5000) << 0 << "0:05";
    QTest::newRow("zero duration likewise") << qint64(0) << qint64(5000) << 0 << "0:05";
    QTest::newRow("half") << qint64(10000) << qint64(5000) << 10 << "0:05";
    // 501 / 10000 × 20 = 1.002, rounded up to 2, whereas the text drops the fraction of a second
    // and stays at 0:00.
    QTest::newRow("a bar begun counts") << qint64(10000) << qint64(501) << 2 << "0:00";
    // 15000 / 10000 × 20 would be 30, so the count is capped at 20; the text is not capped.
    QTest::newRow("beyond the duration: all") << qint64(10000) << qint64(15000) << 20 << "0:15";
}

void TestVoiceBubble::playedBars()
{
    QFETCH(qint64, durationMs);
    QFETCH(qint64, positionMs);
    QFETCH(int, bars);
    QFETCH(QString, text);
    VoiceFixture f;
    // Turns the table's -1 into an absent duration, while 0 is passed on as a real value, so the
    // two rows test different inputs.
    const auto a = f.bubble("a", durationMs >= 0 ? std::optional<qint64>(durationMs) : std::nullopt);
    f.tap(a);
    f.players.audio[0]->reach(positionMs);
    QCOMPARE(a->playedBars(), bars);
    QCOMPARE(a->shownText(), text);
}

void TestVoiceBubble::twoBubblesOfOneMessageBothPlay()
{
    VoiceFixture f;
    // Not const, as it is destroyed midway through the test.
    auto first = f.bubble("a");
    const auto second = f.bubble("a");
    // No settle follows, so the second bubble is toggled before the first start has been run to
    // its end.
    first->toggle();
    f.tap(second);
    QVERIFY(first->playing());
    QVERIFY(second->playing());
    QVERIFY(!f.players.audio[0]->released);
    // Sharing the message id keeps the first player from being released, but the later one becomes
    // current.
    QCOMPARE(f.screen.container.read(voicePlaybackProvider)->currentPlayer().get(), f.players.audio[1].data());
    // The one started first going away leaves the current one alone.
    QPointer<FakeAudioPlayer> current = f.players.audio[1];
    QPointer<FakeAudioPlayer> earlier = f.players.audio[0];
    QVERIFY(current);
    // A bubble going away may clear the shared playback only if the current player is its own;
    // otherwise the second bubble would fall silent here.
    first.reset();
    QVERIFY(!earlier); // its player went with it
    QVERIFY(current && !current->released);
    QVERIFY(second->playing());
    // Another message still stops the current one.
    const auto b = f.bubble("b");
    f.tap(b);
    QVERIFY(current->released);
    QVERIFY(!second->playing());
}

void TestVoiceBubble::aReleasedPlayerIsReplacedAndTheTapPlays()
{
    VoiceFixture f;
    const auto a = f.bubble("a");
    const auto b = f.bubble("b");
    // The tap on b releases a's player while a's bubble lives on, so the next tap on a finds a
    // player that is already released.
    f.tap(a, b);
    QVERIFY(f.players.audio[0]->released);
    f.tap(a);
    QVERIFY(a->playing());
    // The third player is a's replacement, and the same single tap both makes it and plays it.
    QCOMPARE(f.players.audio.size(), 3);
    QCOMPARE(f.players.audio[2]->played.size(), 1);
    QVERIFY(f.players.audio[1]->released);
}

void TestVoiceBubble::aBubbleGoingAwayReleasesTheCurrentPlayer()
{
    VoiceFixture f;
    auto a = f.bubble("a");
    f.tap(a);
    QPointer<FakeAudioPlayer> player = f.players.audio[0];
    // Held here so that the shared state can still be read after the bubble is gone.
    const std::shared_ptr<VoicePlayback> playback = f.screen.container.read(voicePlaybackProvider);
    a.reset();
    QVERIFY(!player); // stopped, released and freed
    // Both the id and the player are cleared, so the shared state does not go on naming a message
    // whose player is freed.
    QVERIFY(playback->currentMessageId().isEmpty());
    QVERIFY(!playback->currentPlayer());
}

void TestVoiceBubble::playFailures_data()
{
    QTest::addColumn<QString>("source"); // "fake", "no library"
    QTest::newRow("the player fails") << "fake";
    QTest::newRow("without the multimedia library") << "no library";
}

void TestVoiceBubble::playFailures()
{
    QFETCH(QString, source);
    VoiceFixture f;
    // This text belongs to the fake player; in the other row the override below takes the fakes
    // out of use.
    f.players.nextFailure = QStringLiteral("decoder missing");
    if (source != u"fake") {
        // Has to come before the bubble is made and tapped, so that the tap gets this player. The
        // second factory, for video, stays empty.
        f.screen.container.overrideWithValue(mediaPlayersProvider, std::make_shared<MediaPlayers>(MediaPlayers{
            []() -> std::unique_ptr<AudioPlayer> { return std::make_unique<UnavailableAudioPlayer>(); },
            {}}));
    }
    const auto a = f.bubble("a");
    f.tap(a);
    QVERIFY(!a->playing());
    // The prefix is 6 characters long, four for the words plus a colon and a space, so a longer
    // text shows that a reason follows it.
    QVERIFY2(f.bar().startsWith("播放失败: ") && f.bar().size() > 6, qPrintable(f.bar()));
    if (source == u"fake")
        QCOMPARE(f.bar(), "播放失败: decoder missing");
    if (source == u"no library")
        QCOMPARE(f.bar(), "播放失败: " + UnavailableAudioPlayer::kReason);
    // It names the bubble still, so another message stops it as usual.
    QCOMPARE(f.screen.container.read(voicePlaybackProvider)->currentMessageId(), "a");
}

QTEST_MAIN(TestVoiceBubble)
#include "tst_voice_bubble.moc"
