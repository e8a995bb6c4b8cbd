/*
 * Feeds malformed, oversized and deeply nested JSON to the readers of the message, settings and
 * wallet records. A table pairs each record's name with a function that tells whether its fromJson
 * accepts a value, so the same input can be run through all of them. Broken or excessively nested
 * text has to be stopped by the parser; whatever parses has to end in a plain refusal or an
 * accepted record.
 */
#include <QtTest>

#include <boost/json/value.hpp>

#include <functional>

#include "core/services/api/chat.h"
#include "core/services/api/message.h"
#include "core/services/api/record_test_support.h"
#include "core/services/api/system_settings.h"
#include "core/services/api/user.h"
#include "features/wallet/models/recharge_method.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transaction.h"
#include "features/wallet/models/transfer_info.h"
#include "features/wallet/models/wallet_info.h"
#include "features/wallet/models/wallet_settings.h"
#include "features/wallet/models/withdraw_method.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

using Reader = std::function<bool(const boost::json::value &)>;

// Reduces a record type to a yes or no, which lets unrelated types share one table. The record
// itself is dropped.
template<class Record>
Reader reader()
{
    return [](const boost::json::value &json) { return Record::fromJson(json).has_value(); };
}

// Built once on first use. The order matters: hugeNumbers joins the accepted names in this order
// and compares them with a fixed string, so a new entry has to be placed in those strings as well.
const std::vector<std::pair<const char *, Reader>> &readers()
{
    static const std::vector<std::pair<const char *, Reader>> all = {
        {"User", reader<User>()},
        {"Chat", reader<Chat>()},
        {"Message", reader<Message>()},
        {"MessageContent", reader<MessageContent>()},
        {"ReplyInfo", reader<ReplyInfo>()},
        {"ReactionInfo", reader<ReactionInfo>()},
        {"MediaInfo", reader<MediaInfo>()},
        {"VoiceInfo", reader<VoiceInfo>()},
        {"FileInfo", reader<FileInfo>()},
        {"LocationInfo", reader<LocationInfo>()},
        {"ContactCardInfo", reader<ContactCardInfo>()},
        {"StickerInfo", reader<StickerInfo>()},
        {"SystemSettings", reader<SystemSettings>()},
        {"RedPacketInfo", reader<RedPacketInfo>()},
        {"TransferInfo", reader<TransferInfo>()},
        {"WalletInfo", reader<WalletInfo>()},
        {"Transaction", reader<Transaction>()},
        {"RechargeMethod", reader<RechargeMethod>()},
        {"WalletSettings", reader<WalletSettings>()},
        {"WithdrawMethod", reader<WithdrawMethod>()},
    };
    return all;
}

// Wraps the inner text in objects: depth 2 around {} gives {"content":{"content":{}}}.
QByteArray nested(int depth, const QByteArray &inner)
{
    QByteArray out;
    for (int i = 0; i < depth; ++i)
        out += R"({"content":)";
    out += inner;
    out += QByteArray(depth, '}');
    return out;
}

} // namespace

class TestRecordBadInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nonObjectsFailEveryReader();
    void truncatedTextNeverReachesAReader();
    void hugeNumbers_data();
    void hugeNumbers();
    void deepNesting();
};

void TestRecordBadInput::nonObjectsFailEveryReader()
{
    RecordFixture f;
    // The quoted "{}" is a string that merely looks like an object, and "[{}]" shows that a list
    // holding one is not unwrapped.
    for (const char *text : {"null", "[]", "[{}]", "\"{}\"", "0", "1e400", "true"}) {
        const boost::json::value json = parsedJson(text);
        for (const auto &[name, read] : readers())
            QVERIFY2(!read(json), qPrintable(QStringLiteral("%1 read %2").arg(name, text)));
    }
}

void TestRecordBadInput::truncatedTextNeverReachesAReader()
{
    RecordFixture f;
    const QByteArray whole = R"({"id":1,"content":{"text":"中文","media":{"url":"u","size":1}},"reactions":[{"emoji":"👍"}]})";
    // Confirms that the uncut text is a valid message, so the refusals below come from the cut
    // alone.
    QVERIFY(Message::fromJson(parsedJson(whole)));
    // Every proper prefix, cut anywhere (inside a multi-byte character too), is refused by
    // the parser before any record sees it.
    for (qsizetype cut = 0; cut < whole.size(); ++cut)
        QVERIFY2(!json::parseBytes(whole.left(cut)), whole.left(cut).constData());
}

// Acceptance depends on which keys a record reads. A record that ignores a key accepts any value
// in it, so each row lists exactly the readers left untouched or able to cope.
void TestRecordBadInput::hugeNumbers_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("readers"); // the readers that accept it, by name

    // 18446744073709551615 is 2^64 - 1: it fits an unsigned 64-bit integer but not the signed one.
    // Records that read none of these keys as integers stay in the list.
    QTest::newRow("integer fields beyond int64")
        << QByteArray(R"({"status":99999999999999999999,"seq":18446744073709551615,"size":1e400,"member_count":-1e400,)"
                      R"("duration":18446744073709551615,"group_max_members":1e19})")
        << "MessageContent,ReplyInfo,ReactionInfo,LocationInfo,ContactCardInfo,StickerInfo,WalletInfo,Transaction,"
           "WalletSettings";
    // User, Chat and Message are among the acceptors, so an id too large for an integer does not
    // fail them.
    QTest::newRow("ids beyond int64") << QByteArray(R"({"id":99999999999999999999999})")
                                      << "User,Chat,Message,MessageContent,ReplyInfo,ReactionInfo,MediaInfo,VoiceInfo,"
                                         "FileInfo,LocationInfo,ContactCardInfo,StickerInfo,SystemSettings,WalletSettings";
    // All twenty readers accept this one. LocationInfo reads coordinates leniently, and its result
    // is examined further in the test.
    QTest::newRow("coordinates beyond double")
        << QByteArray(R"({"latitude":1e400,"longitude":"-1e400"})")
        << "User,Chat,Message,MessageContent,ReplyInfo,ReactionInfo,MediaInfo,VoiceInfo,FileInfo,LocationInfo,"
           "ContactCardInfo,StickerInfo,SystemSettings,RedPacketInfo,TransferInfo,WalletInfo,Transaction,RechargeMethod,"
           "WalletSettings,WithdrawMethod";
    // The records missing here, such as Message and ReactionInfo, refuse a year outside the range
    // they can hold.
    QTest::newRow("time year far out") << QByteArray(R"({"created_at":"+999999-12-31T23:59:59Z"})")
                                       << "Chat,MessageContent,ReplyInfo,MediaInfo,VoiceInfo,FileInfo,LocationInfo,"
                                          "ContactCardInfo,StickerInfo,SystemSettings,RechargeMethod,WalletSettings,"
                                          "WithdrawMethod";
}

void TestRecordBadInput::hugeNumbers()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, readers);

    RecordFixture f;
    const boost::json::value value = parsedJson(json);
    QStringList accepted;
    // The leading :: is needed because QFETCH has just declared a local string named readers that
    // hides the function.
    for (const auto &[name, read] : ::readers()) {
        if (read(value))
            accepted << QString::fromLatin1(name);
    }
    QCOMPARE(accepted.join(u','), readers);

    // Only the coordinates row has this key, so the other rows end with the list comparison.
    if (value.as_object().contains("latitude")) {
        // Out-of-range coordinates read as unusable rather than as infinities.
        const std::optional<LocationInfo> location = LocationInfo::fromJson(value);
        QVERIFY(location);
        QCOMPARE(jsonText(location->toJson()), QStringLiteral(R"({"latitude":0.0,"longitude":0.0})"));
    }
}

void TestRecordBadInput::deepNesting()
{
    RecordFixture f;
    // Deeper than the parser allows: refused before reading.
    QVERIFY(!json::parseBytes(nested(100'000, "{}")));
    // Deep but allowed: keys nobody reads are passed over; a deep value where a field is
    // read fails that field.
    QVERIFY(Message::fromJson(parsedJson(nested(60, "{}"))));
    // With the three objects around it, this list sits 63 levels deep, which the parser still
    // allows. The refusal therefore comes from the size field, which needs an integer.
    const QByteArray deepList = QByteArray(60, '[') + QByteArray(60, ']');
    QVERIFY(!Message::fromJson(parsedJson(R"({"content":{"media":{"size":)" + deepList + "}}}")));
}

QTEST_GUILESS_MAIN(TestRecordBadInput)
#include "tst_record_bad_input.moc"
