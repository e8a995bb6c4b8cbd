/*
 * Pins the functions that derive what a user's profile shows, sends and shares, and the readers
 * that turn server replies and socket frames into records. Most tests are table-driven: a `_data`
 * slot fills rows of plain texts, and QtTest runs the slot of the matching name once per row.
 * Small helpers translate between those texts and the optional fields of states, inputs and
 * contact rows. The server address set before the first test is shared by all of them, and the
 * expected absolute avatar addresses depend on it. Nothing here opens a page or a connection;
 * states, inputs and clock values are built by hand.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/api_config.h"
#include "core/theme/app_colors.h"
#include "features/chat/pages/user_profile_page/user_profile_record.h"
#include "features/chat/pages/user_profile_page/user_profile_rules.h"

using namespace lanmere;
using namespace lanmere::user_profile;
using namespace std::chrono_literals;

namespace {

// "~" stands for an absent text in the tables.
std::optional<QString> opt(const QString &text)
{
    // An empty cell is a present but empty text, not an absent one: opt("") holds "", opt("~")
    // holds nothing. Several rules below treat the two differently.
    return text == QLatin1String("~") ? std::nullopt : std::optional<QString>(text);
}

// Reverses opt() for comparisons, so a failure message also tells an empty text from an absent
// one.
QString shown(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("~"));
}

// HexArgb keeps the alpha in the name, so opaque red reads "#FFFF0000". The upper-casing matches
// the tables, as QColor::name() gives lower-case digits.
QStringList hexOf(const QList<QColor> &colours)
{
    QStringList out;
    for (const QColor &colour : colours)
        out.append(colour.name(QColor::HexArgb).toUpper());
    return out;
}

// Only `uuid` and `remark` go through opt(); a "~" passed as `id` or `name` would stay a literal
// tilde.
ContactItem contact(const QString &id, const QString &uuid, const QString &name, const QString &remark)
{
    ContactItem row;
    row.id = id;
    row.uuid = opt(uuid);
    row.name = name;
    row.remark = opt(remark);
    return row;
}

// Malformed text, or JSON that is not an object, throws here instead of reaching the reader under
// test. The object is returned by value because the parsed value it comes from is a temporary.
boost::json::object parse(const char *text)
{
    return boost::json::parse(text).as_object();
}

} // namespace

// The profile's derived values and what it reads from the server and the socket.
class TestUserProfileRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // QtTest pairs a `_data` slot with its test by name alone. Renaming just one of them leaves
    // the test's QFETCH calls without a table to read.
    void remarkDerivedFromTheContactRow_data();
    void remarkDerivedFromTheContactRow();
    void displayNameFallsBackToUser_data();
    void displayNameFallsBackToUser();
    void ownProfileByUuidOrNumericId_data();
    void ownProfileByUuidOrNumericId();
    void onlineStatusText_data();
    void onlineStatusText();
    void headerGradient_data();
    void headerGradient();
    void headerFallsBackToTheAvatarColour();
    void shareTextKeepsTheEmptyLine_data();
    void shareTextKeepsTheEmptyLine();
    void contactCardSendsEveryFieldAsText();
    void chatNameAfterRemark_data();
    void chatNameAfterRemark();
    void profileReplyIsReadStrictly_data();
    void profileReplyIsReadStrictly();
    void statusFramesWithBadFieldsAreRefused_data();
    void statusFramesWithBadFieldsAreRefused();
    void profileFramesChangeOnlyWhatTheyCarry();
};

void TestUserProfileRules::initTestCase()
{
    ApiConfig::resetForTesting();
    ApiConfig::updateServer(QStringLiteral("https://im.example"));
}

// A remark that is not blank wins. Otherwise the row's trimmed name serves as the remark, but only
// if it is not blank and differs from the nickname.
void TestUserProfileRules::remarkDerivedFromTheContactRow_data()
{
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<QString>("rowRemark");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no row") << false << "" << "~" << "Amy" << "~";
    QTest::newRow("the row's remark") << true << "Amy" << "老同学" << "Amy" << "老同学";
    QTest::newRow("a name that differs from the nickname") << true << " 阿美 " << "~" << "Amy" << "阿美";
    // " Amy " trims to "Amy", which equals the nickname and so says nothing new: the result is
    // absent, not empty.
    QTest::newRow("a name equal to the nickname once trimmed") << true << " Amy " << "~" << "Amy" << "~";
    QTest::newRow("a blank remark gives way to the name") << true << "阿美" << "  " << "Amy" << "阿美";
    // With no usable name to fall back on, the row's own remark comes back as it was, one
    // untrimmed space, and not as an absent value.
    QTest::newRow("a blank name keeps the blank remark") << true << "  " << " " << "Amy" << " ";
    QTest::newRow("no nickname: any name differs") << true << "阿美" << "~" << "~" << "阿美";
}

void TestUserProfileRules::remarkDerivedFromTheContactRow()
{
    QFETCH(bool, hasRow);
    QFETCH(QString, rowName);
    QFETCH(QString, rowRemark);
    QFETCH(QString, nickname);
    QFETCH(QString, expected);
    const ContactItem row = contact(QStringLiteral("7"), QStringLiteral("u-7"), rowName, rowRemark);
    // The row is built in every case, but a null pointer goes in when `hasRow` is false, so the
    // name and remark cells play no part there.
    QCOMPARE(shown(derivedRemark(hasRow ? &row : nullptr, opt(nickname))), expected);
}

// The order is remark, nickname, the opener's name, then the fixed word. A blank remark and an
// empty nickname are passed over.
void TestUserProfileRules::displayNameFallsBackToUser_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the remark, trimmed") << " 老同学 " << "Amy" << "A" << "老同学";
    QTest::newRow("a blank remark: the nickname") << "  " << "Amy" << "A" << "Amy";
    QTest::newRow("an empty nickname: the opener's name") << "~" << "" << "A" << "A";
    // The opener's name is judged by presence, not by content: an empty one is returned as it is,
    // and only an absent one leads on to the fixed word.
    QTest::newRow("the opener's empty name stays") << "~" << "~" << "" << "";
    QTest::newRow("nothing: 用户") << "~" << "~" << "~" << "用户";
}

void TestUserProfileRules::displayNameFallsBackToUser()
{
    QFETCH(QString, remark);
    QFETCH(QString, nickname);
    QFETCH(QString, inputName);
    QFETCH(QString, expected);
    UserProfileState state;
    state.remark = opt(remark);
    state.nickname = opt(nickname);
    UserProfileInputs inputs;
    inputs.name = opt(inputName);
    QCOMPARE(displayName(state, inputs), expected);
}

// The signed-in user has id "1" and uuid "uuid-1". Either may match the `userId` the page was
// opened with; "handle-1" matches neither, so there the loaded id "1" decides. Without a signed-in
// user the answer is false even though both ids would match.
void TestUserProfileRules::ownProfileByUuidOrNumericId_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("loadedId");
    QTest::addColumn<bool>("expected");

    QTest::newRow("by uuid") << true << "uuid-1" << "~" << true;
    QTest::newRow("by numeric id") << true << "1" << "~" << true;
    QTest::newRow("the loaded id is the own one") << true << "handle-1" << "1" << true;
    QTest::newRow("someone else") << true << "uuid-2" << "2" << false;
    QTest::newRow("signed out") << false << "uuid-1" << "1" << false;
}

void TestUserProfileRules::ownProfileByUuidOrNumericId()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, userId);
    QFETCH(QString, loadedId);
    QFETCH(bool, expected);
    User self;
    self.id = QStringLiteral("1");
    self.uuid = QStringLiteral("uuid-1");
    UserProfileInputs inputs;
    inputs.userId = userId;
    QCOMPARE(isCurrentUser(signedIn ? std::optional<User>(self) : std::nullopt, inputs, opt(loadedId)), expected);
}

// Ages are cut down to whole units, not rounded: 90 minutes give 1 hour, and one second short of
// 24 hours gives 23 hours. Anything under 60 seconds counts as just now, and from 7 days on no
// number is given.
void TestUserProfileRules::onlineStatusText_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("expected");

    // This row is online and recently seen as well, which shows that loading outranks both; the
    // next row shows online outranking the last-seen time.
    QTest::newRow("loading") << true << true << true << qint64(10) << "加载中...";
    QTest::newRow("online") << false << true << true << qint64(10) << "在线";
    QTest::newRow("never seen") << false << false << false << qint64(0) << "离线";
    QTest::newRow("59 s") << false << false << true << qint64(59) << "刚刚在线";
    QTest::newRow("1 min") << false << false << true << qint64(60) << "1分钟前在线";
    QTest::newRow("59 min 59 s") << false << false << true << qint64(59 * 60 + 59) << "59分钟前在线";
    QTest::newRow("90 min") << false << false << true << qint64(90 * 60) << "1小时前在线";
    QTest::newRow("23 h 59 min") << false << false << true << qint64(24 * 3600 - 1) << "23小时前在线";
    QTest::newRow("6 d 23 h") << false << false << true << qint64((6 * 24 + 23) * 3600) << "6天前在线";
    QTest::newRow("7 d") << false << false << true << qint64(7 * 24 * 3600) << "很久没上线";
    // A negative age puts `lastSeen` one hour after `nowMs`. It must read as just now and not as a
    // negative number of minutes.
    QTest::newRow("a clock ahead of ours") << false << false << true << qint64(-3600) << "刚刚在线";
}

void TestUserProfileRules::onlineStatusText()
{
    QFETCH(bool, loading);
    QFETCH(bool, online);
    QFETCH(bool, seen);
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, expected);
    // The current time is passed in, so the results do not depend on when the test runs. The table
    // counts seconds and the timestamps milliseconds: 60 seconds ago is `nowMs` - 60,000.
    constexpr std::int64_t nowMs = 1'800'000'000'000;
    UserProfileState state;
    state.isLoading = loading;
    state.isOnline = online;
    if (seen)
        state.lastSeen = Timestamp::fromMsSinceEpoch(nowMs - secondsAgo * 1000);
    // The namespace has to be spelled out, because inside this class the plain name finds the test
    // slot and hides the function under test.
    QCOMPARE(user_profile::onlineStatusText(state, Timestamp::fromMsSinceEpoch(nowMs)), expected);
}

// A premium tier outranks a "bg:" entry, as the first row carries both. A tier other than the two
// named ones still gets three colours of its own, while a "bg:" entry gives two.
void TestUserProfileRules::headerGradient_data()
{
    QTest::addColumn<QString>("premium");
    QTest::addColumn<QString>("nicknameColor");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("yearly") << "yearly" << "bg:3" << QStringList{"#FF111827", "#FF7C2D12", "#FFF59E0B"};
    QTest::newRow("quarterly") << "quarterly" << "~" << QStringList{"#FF1E1B4B", "#FF4338CA", "#FF06B6D4"};
    QTest::newRow("another tier") << "monthly" << "~" << QStringList{"#FF0F172A", "#FF312E81", "#FF7C3AED"};
    // An empty tier counts as none, so the "bg:" entry is used. It is found among comma-separated
    // entries, here behind a plain colour.
    QTest::newRow("bg:1") << "" << "#FF0000,bg:1" << QStringList{"#FF43C6AC", "#FF1D976C"};
    QTest::newRow("bg:9 is clamped to 7") << "~" << "bg:9" << QStringList{"#FF8E9AAF", "#FF5C6B7A"};
    QTest::newRow("bg:-2 is clamped to 0") << "~" << "bg:-2" << QStringList{"#FF5B9EE1", "#FF2575BC"};
    // The colours equal those of the row above, so a malformed index still picks a background and
    // does not fall through to the avatar colour.
    QTest::newRow("bg:x reads as 0") << "~" << "bg:x,name:2" << QStringList{"#FF5B9EE1", "#FF2575BC"};
}

void TestUserProfileRules::headerGradient()
{
    QFETCH(QString, premium);
    QFETCH(QString, nicknameColor);
    QFETCH(QStringList, expected);
    // The user id does not affect these rows, since each has a tier or a "bg:" entry; it counts in
    // headerFallsBackToTheAvatarColour().
    QCOMPARE(hexOf(backgroundGradient(opt(premium), opt(nicknameColor), QStringLiteral("u-1"))), expected);
}

void TestUserProfileRules::headerFallsBackToTheAvatarColour()
{
    // Without a tier or a "bg:" entry: the user's avatar colour over the same at 80 %.
    for (const char *nicknameColor : {"~", "", "#FF0000,name:3"}) {
        const QList<QColor> colours = backgroundGradient(std::nullopt, opt(QString::fromLatin1(nicknameColor)),
                                                         QStringLiteral("u-1"));
        // QCOMPARE returns from the slot on failure, so the indexing below runs only when both
        // colours exist.
        QCOMPARE(colours.size(), 2);
        // Any palette entry will do, so the test does not depend on which one "u-1" maps to.
        QVERIFY(std::find(AppColors::avatarColors.cbegin(), AppColors::avatarColors.cend(), colours[0].rgba())
                != AppColors::avatarColors.cend());
        // QColor::rgb() leaves out the real alpha, so the two compare equal although the second is
        // translucent.
        QCOMPARE(colours[1].rgb(), colours[0].rgb());
        // 80 % of 255 is 204.
        QCOMPARE(colours[1].alpha(), 204);
    }
    // Another user may get another colour; the same user always the same.
    QCOMPARE(backgroundGradient(std::nullopt, std::nullopt, QStringLiteral("u-1")),
             backgroundGradient(std::nullopt, std::nullopt, QStringLiteral("u-1")));
}

// The parts are the name, "@" with the username, and the bio, one per line, with the outer
// whitespace trimmed. A gap in the middle survives as "Amy\n\nHi", while trailing empty lines go.
// An empty username must not leave a lone "@".
void TestUserProfileRules::shareTextKeepsTheEmptyLine_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("bio");
    QTest::addColumn<QString>("expected");

    QTest::newRow("every part") << "amy" << "Hi" << "Amy\n@amy\nHi";
    QTest::newRow("no username: an empty line") << "~" << "Hi" << "Amy\n\nHi";
    QTest::newRow("no bio: trimmed") << "amy" << "~" << "Amy\n@amy";
    QTest::newRow("neither") << "" << "" << "Amy";
}

void TestUserProfileRules::shareTextKeepsTheEmptyLine()
{
    QFETCH(QString, username);
    QFETCH(QString, bio);
    QFETCH(QString, expected);
    UserProfileState state;
    state.nickname = QStringLiteral("Amy");
    state.username = opt(username);
    state.bio = opt(bio);
    // Default inputs are enough, because the state's nickname already supplies the name.
    QCOMPARE(shareText(state, UserProfileInputs{}), expected);
}

// Shows three choices at once: the loaded id "7" goes out instead of the opener's "u-7", the
// remark takes the nickname's place, and the opener's avatar fills in for the one the state lacks.
void TestUserProfileRules::contactCardSendsEveryFieldAsText()
{
    UserProfileInputs inputs;
    inputs.userId = QStringLiteral("u-7");
    inputs.avatar = QStringLiteral("https://im.example/opener.png");
    UserProfileState state;
    state.loadedUserId = QStringLiteral("7");
    state.nickname = QStringLiteral("Amy");
    state.remark = QStringLiteral("老同学");
    state.premiumType = QStringLiteral("yearly");
    const boost::json::object card = contactCard(state, inputs).toJson();
    // Comparing the serialized text also fixes the key order, which boost::json keeps as inserted,
    // and the empty strings sent for absent fields.
    QCOMPARE(QString::fromStdString(boost::json::serialize(card)),
             QStringLiteral(R"({"user_id":"7","nickname":"老同学","username":"","avatar":"https://im.example/opener.png",)"
                            R"("bio":"","nickname_color":"","emoji_avatar":"","premium_type":"yearly"})"));
}

// Blank texts are passed over and the names are trimmed: a nickname of " " gives way to " A ",
// which becomes "A".
void TestUserProfileRules::chatNameAfterRemark_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the remark") << "老同学" << "Amy" << "A" << "老同学";
    QTest::newRow("empty: the nickname") << "" << " Amy " << "A" << "Amy";
    QTest::newRow("no nickname: the opener's name") << "" << " " << " A " << "A";
    QTest::newRow("nothing: 用户") << "" << "~" << "~" << "用户";
}

void TestUserProfileRules::chatNameAfterRemark()
{
    QFETCH(QString, remark);
    QFETCH(QString, nickname);
    QFETCH(QString, inputName);
    QFETCH(QString, expected);
    UserProfileState state;
    state.nickname = opt(nickname);
    UserProfileInputs inputs;
    inputs.name = opt(inputName);
    // The remark goes in as an argument while `state.remark` is left unset, so the name must
    // follow the text just given. The namespace is needed because the slot has the same name.
    QCOMPARE(user_profile::chatNameAfterRemark(remark, state, inputs), expected);
}

// An accepted reply is written as ten cells joined by "|", in the order of `fields` in the test.
// It has at least nine separators, so it can never be mistaken for the empty text of a refusal.
void TestUserProfileRules::profileReplyIsReadStrictly_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("every field")
        << R"({"id":7,"username":"amy","nickname":"Amy","bio":"Hi","avatar":"/uploads/a.png","nickname_color":"bg:2",)"
           R"("premium_type":"yearly","emoji_avatar":"😀","status":1,"last_seen":"2027-01-15T10:00:00Z"})"
        << "7|amy|Amy|Hi|https://im.example/uploads/a.png|bg:2|yearly|😀|online|2027-01-15T10:00:00.000Z";
    QTest::newRow("only an id") << R"({"id":"u-7"})" << "u-7|~|~|~|~|~|~|~|offline|~";
    // The empty cell between two bars is an avatar that is present but empty. It must not be
    // joined to the server address, which would turn it into a link to the server itself.
    QTest::newRow("an empty avatar stays empty") << R"({"id":7,"avatar":""})" << "7|~|~|~||~|~|~|offline|~";
    QTest::newRow("status 0") << R"({"id":7,"status":0})" << "7|~|~|~|~|~|~|~|offline|~";
    // A text that is no date only loses the time; the reply is still accepted. A value of the
    // wrong JSON kind, as in the next two rows, refuses the whole reply.
    QTest::newRow("an unreadable last_seen") << R"({"id":7,"last_seen":"yesterday"})" << "7|~|~|~|~|~|~|~|offline|~";
    QTest::newRow("a nickname of the wrong kind") << R"({"id":7,"nickname":5})" << "";
    QTest::newRow("a status of the wrong kind") << R"({"id":7,"status":"1"})" << "";
    QTest::newRow("not an object") << R"([1])" << "";
}

void TestUserProfileRules::profileReplyIsReadStrictly()
{
    QFETCH(QString, reply);
    QFETCH(QString, expected);
    // Parsed directly and not through parse(), because the last row is an array, on which
    // as_object() would throw.
    const std::optional<UserProfileRecord> record = UserProfileRecord::fromJson(boost::json::parse(reply.toStdString()));
    // A null QString equals an empty one, so this passes just for rows that expect a refusal. The
    // return keeps the code below from reading an empty optional.
    if (!record) {
        QCOMPARE(QString(), expected);
        return;
    }
    const QString lastSeen = record->lastSeen ? QString::fromStdString(record->lastSeen->toIso8601Utc()) : QStringLiteral("~");
    const QStringList fields{record->id,
                             shown(record->username),
                             shown(record->nickname),
                             shown(record->bio),
                             shown(record->avatar),
                             shown(record->nicknameColor),
                             shown(record->premiumType),
                             shown(record->emojiAvatar),
                             record->isOnline ? QStringLiteral("online") : QStringLiteral("offline"),
                             lastSeen};
    QCOMPARE(fields.join(u'|'), expected);
}

// `user_id` is required and may be a number or a text. `is_online` may be missing, which means
// offline, but when present it must be a real boolean: 1 and "true" are refused, not converted.
void TestUserProfileRules::statusFramesWithBadFieldsAreRefused_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("expected"); // "id|online", empty: refused

    QTest::newRow("online") << R"({"user_id":7,"is_online":true})" << "7|true";
    QTest::newRow("absent state: offline") << R"({"user_id":"u-7"})" << "u-7|false";
    QTest::newRow("no user_id") << R"({"is_online":true})" << "";
    QTest::newRow("is_online a number") << R"({"user_id":7,"is_online":1})" << "";
    QTest::newRow("is_online a text") << R"({"user_id":7,"is_online":"true"})" << "";
}

void TestUserProfileRules::statusFramesWithBadFieldsAreRefused()
{
    QFETCH(QString, frame);
    QFETCH(QString, expected);
    // The bytes from toUtf8() live until the end of this statement, long enough for parse() to
    // read them.
    const std::optional<UserStatusFrame> status = UserStatusFrame::read(parse(frame.toUtf8().constData()));
    QCOMPARE(status ? status->userId + u'|' + (status->isOnline ? "true" : "false") : QString(), expected);
}

// Both frames are applied to the same state, so the second builds on what the first left and the
// blocks cannot be swapped.
void TestUserProfileRules::profileFramesChangeOnlyWhatTheyCarry()
{
    UserProfileState state;
    state.nickname = QStringLiteral("Amy");
    state.username = QStringLiteral("amy");
    state.bio = QStringLiteral("Hi");
    state.avatar = QStringLiteral("https://im.example/a.png");
    state.premiumType = QStringLiteral("yearly");

    // An empty nickname keeps the old one, an empty avatar clears it, absent keys keep theirs.
    std::optional<UserProfileFrame> frame =
        UserProfileFrame::read(parse(R"({"user_id":7,"nickname":"","avatar":"","bio":"新简介","premium_type":null})"));
    // Ends the slot when the frame was refused, so applyTo() is not called through an empty
    // optional.
    QVERIFY(frame);
    frame->applyTo(state);
    QCOMPARE(shown(state.nickname), "Amy");
    QCOMPARE(shown(state.avatar), "");
    QCOMPARE(shown(state.bio), "新简介");
    QCOMPARE(shown(state.username), "amy");
    // An explicit null acts like an absent key: `premium_type` was null in the frame and the old
    // tier stays.
    QCOMPARE(shown(state.premiumType), "yearly");

    // "name" stands in for an absent nickname; a relative avatar is made absolute.
    frame = UserProfileFrame::read(parse(R"({"user_id":"u-7","name":"阿美","avatar":"/uploads/b.png"})"));
    QVERIFY(frame);
    frame->applyTo(state);
    QCOMPARE(shown(state.nickname), "阿美");
    QCOMPARE(shown(state.avatar), "https://im.example/uploads/b.png");

    // A frame without `user_id` does not say whose profile changed, so it is refused even though
    // it carries a nickname.
    QVERIFY(!UserProfileFrame::read(parse(R"({"nickname":"X"})")));
}

// A QCoreApplication is enough, as QColor needs no GUI application. The .moc include has to follow
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestUserProfileRules)
#include "tst_user_profile_rules.moc"
