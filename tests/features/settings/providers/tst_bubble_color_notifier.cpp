/*
 * Checks the notifier that holds the bubble colours against preferences kept in memory. A data
 * table goes from stored values to the state a new notifier builds, and the other tests go from
 * the setters to the stored keys and the change signal. A restart is played by making a second
 * notifier, or a second container, over the same preferences. The notifier has its values as soon
 * as it is made, so a test fills the preferences first.
 */
#include <QtTest>

#include "core/state/provider_container.h"
#include "features/settings/providers/bubble_color_notifier.h"
#include "features/settings/providers/bubble_color_provider.h"
#include "support/fake_platform.h"
#include "support/in_memory_preferences.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

const QString kOutgoing = QStringLiteral("bubble_outgoing_color");
const QString kIncoming = QStringLiteral("bubble_incoming_color");
const QString kPreset = QStringLiteral("bubble_preset_index");

} // namespace

// The bubble colours: what a start reads from the preferences, what a preset stores, and
// what a later start (a new container) reads back.
class TestBubbleColorNotifier : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startReadsTheStoredValues_data();
    void startReadsTheStoredValues();
    void presetIsStoredAndReadAfterARestart();
    void theIndexAloneRedrawsNobody();
    void aFailedWriteKeepsTheColoursForThisRun();
};

void TestBubbleColorNotifier::startReadsTheStoredValues_data()
{
    QTest::addColumn<QVariantMap>("stored"); // int values; a string is stored as text
    QTest::addColumn<quint32>("outgoing");
    QTest::addColumn<quint32>("incoming");
    QTest::addColumn<qint64>("preset");
    // The defaults: each later row shows them again wherever its own value is missing or refused.
    // Preset 10 is what an absent index reads as.
    QTest::newRow("nothing") << QVariantMap{} << 0xFFDDD6FEu << 0xFFF5F3FFu << qint64(10);
    // The three keys fall back one by one: a stored outgoing colour is taken although the incoming
    // colour and the index are absent.
    QTest::newRow("outgoing only") << QVariantMap{{kOutgoing, qint64(0xFF93C5FD)}} << 0xFF93C5FDu << 0xFFF5F3FFu
                                   << qint64(10);
    QTest::newRow("index only") << QVariantMap{{kPreset, qint64(4)}} << 0xFFDDD6FEu << 0xFFF5F3FFu << qint64(4);
    // Colours are stored as the unsigned value of their ARGB word: 4293918429 is 0xFFEFFEDD and
    // 4294967295 is 0xFFFFFFFF.
    QTest::newRow("both colours, as non-negative integers")
        << QVariantMap{{kOutgoing, qint64(4293918429)}, {kIncoming, qint64(4294967295)}, {kPreset, qint64(0)}}
        << 0xFFEFFEDDu << 0xFFFFFFFFu << qint64(0);
    // Cut to 32 bits, -1122839 would become the opaque colour 0xFFEEDDE9, so the row shows that
    // the sign is checked before any narrowing. The valid incoming colour beside it is still
    // taken.
    QTest::newRow("a negative colour counts as absent")
        << QVariantMap{{kOutgoing, qint64(-1122839)}, {kIncoming, qint64(0xFFFFFFFF)}} << 0xFFDDD6FEu << 0xFFFFFFFFu
        << qint64(10);
    // The low 32 bits of 0x1FFEFFEDD are 0xFFEFFEDD, a valid colour. Expecting the default proves
    // that the value is refused, not truncated.
    QTest::newRow("a colour beyond 32 bits counts as absent")
        << QVariantMap{{kOutgoing, qint64(0x1FFEFFEDD)}} << 0xFFDDD6FEu << 0xFFF5F3FFu << qint64(10);
    QTest::newRow("a colour stored as text counts as absent")
        << QVariantMap{{kOutgoing, QStringLiteral("4293918429")}} << 0xFFDDD6FEu << 0xFFF5F3FFu << qint64(10);
}

void TestBubbleColorNotifier::startReadsTheStoredValues()
{
    QFETCH(QVariantMap, stored);
    QFETCH(quint32, outgoing);
    QFETCH(quint32, incoming);
    QFETCH(qint64, preset);
    InMemoryPreferences preferences;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // The setter follows the type in the table, so the text row really is stored as text and
        // not turned into a number on the way.
        if (it.value().typeId() == QMetaType::QString)
            preferences.setString(it.key(), it.value().toString());
        else
            preferences.setInt(it.key(), it.value().toLongLong());
    }
    const BubbleColorNotifier notifier(preferences);
    QCOMPARE(notifier.state().outgoing, outgoing);
    QCOMPARE(notifier.state().incoming, incoming);
    QCOMPARE(notifier.presetIndex(), preset);
}

void TestBubbleColorNotifier::presetIsStoredAndReadAfterARestart()
{
    // Outlives both containers, so its preferences carry the first run's values into the second.
    FakePlatform platform;
    {
        ProviderContainer container;
        const std::shared_ptr<BubbleColorNotifier> notifier = container.read(bubbleColorProvider);
        QSignalSpy changes(notifier.get(), &NotifierBase::stateChanged);
        // As the picker applies preset 0: both colours, then the index.
        const auto &[outgoing, incoming] = BubbleColors::kPresets[0];
        notifier->setOutgoingColor(outgoing);
        notifier->setIncomingColor(incoming);
        notifier->setPresetIndex(0);
        // Two, not three: both colours of preset 0 differ from the defaults and signal once each,
        // while the index signals nothing.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(container.read(bubbleColorProvider), notifier); // kept, not made anew
    }
    // An opaque colour is above 2147483647, so it is read back as a 64-bit integer to stay
    // positive.
    QCOMPARE(platform.preferences.getInt(kOutgoing), std::optional<qint64>(4293918429));
    QCOMPARE(platform.preferences.getInt(kIncoming), std::optional<qint64>(4294967295));
    QCOMPARE(platform.preferences.getInt(kPreset), std::optional<qint64>(0));

    ProviderContainer restarted;
    const std::shared_ptr<BubbleColorNotifier> again = restarted.read(bubbleColorProvider);
    QCOMPARE(again->state(), (BubbleColors{0xFFEFFEDD, 0xFFFFFFFF}));
    QCOMPARE(again->presetIndex(), qint64(0));
}

void TestBubbleColorNotifier::theIndexAloneRedrawsNobody()
{
    InMemoryPreferences preferences;
    BubbleColorNotifier notifier(preferences);
    QSignalSpy changes(&notifier, &NotifierBase::stateChanged);
    notifier.setPresetIndex(7);
    QCOMPARE(notifier.presetIndex(), qint64(7));
    QCOMPARE(preferences.getInt(kPreset), std::optional<qint64>(7));
    QVERIFY(changes.isEmpty());
    // The index is kept beside the state, not in it, which is why the state still equals the
    // defaults after the index became 7.
    QCOMPARE(notifier.state(), BubbleColors());
}

void TestBubbleColorNotifier::aFailedWriteKeepsTheColoursForThisRun()
{
    InMemoryPreferences preferences;
    preferences.failWrites = true;
    BubbleColorNotifier notifier(preferences);
    // Has to be announced before the setter runs. Qt Test also fails the test if the message never
    // comes, so this checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bubble_outgoing_color.*could not be stored"));
    notifier.setOutgoingColor(0xFF86EFAC);
    QCOMPARE(notifier.state().outgoing, 0xFF86EFACu);
    // A second notifier over the same preferences finds nothing stored and starts at the defaults.
    QCOMPARE(BubbleColorNotifier(preferences).state(), BubbleColors());
}

QTEST_GUILESS_MAIN(TestBubbleColorNotifier)
#include "tst_bubble_color_notifier.moc"
