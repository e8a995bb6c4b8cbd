#include <QtTest>

#include "core/utils/qr_payload.h"

using namespace lanmere;

// Needed for the optional payload to serve as a test column; it names the type in full because it
// stands at global scope, before the using names could help a reader.
Q_DECLARE_METATYPE(std::optional<lanmere::QuorvelQrPayload>)

namespace {

// Returns the optional rather than the bare payload, because the type streamed into a row must
// match the column's declared type exactly.
std::optional<QuorvelQrPayload> payload(QuorvelQrType type, const char *value)
{
    return QuorvelQrPayload{type, QString::fromUtf8(value)};
}

} // namespace

class TestQrPayload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data()
    {
        using enum QuorvelQrType;
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QuorvelQrPayload>>("expected");
        const std::optional<QuorvelQrPayload> none;

        QTest::newRow("user") << "quorvel://user/6f1c-AB" << payload(user, "6f1c-AB");
        QTest::newRow("group") << "quorvel://group/inv42" << payload(group, "inv42");
        QTest::newRow("login") << "quorvel://login/t-1" << payload(login, "t-1");
        // Outer blanks are dropped and the scheme and type ignore case, but the value keeps its
        // capitals: the result is user with "AbC".
        QTest::newRow("spaces, capitals, mixed case") << "  QUORVEL://UsEr/AbC  " << payload(user, "AbC");
        QTest::newRow("capital scheme and type") << "QUORVEL://User/x" << payload(user, "x");
        QTest::newRow("more segments, query, fragment")
            << "quorvel://group/code1/more?x=1#frag" << payload(group, "code1");
        // Only the host counts for the type, so "me@" and ":81" are passed over and "login"
        // remains.
        QTest::newRow("user part and port") << "quorvel://me@login:81/t" << payload(login, "t");
        QTest::newRow("encoded space inside") << "quorvel://user/a%20b" << payload(user, "a b");
        // The path is split at its slashes before the value is decoded. Decoding first would turn
        // %2F into a separator and cut "a/b" down to "a".
        QTest::newRow("encoded slash stays in the value") << "quorvel://user/a%2Fb" << payload(user, "a/b");
        // Trimming comes after decoding, so the encoded blanks go too. In the next row nothing is
        // left after that, and an empty value is refused.
        QTest::newRow("encoded blanks round the value") << "quorvel://user/%20a%20" << payload(user, "a");
        QTest::newRow("value only an encoded space") << "quorvel://user/%20" << none;
        QTest::newRow("no path") << "quorvel://user" << none;
        QTest::newRow("empty path") << "quorvel://user/" << none;
        // An empty first segment is not skipped in favour of the "x" behind it.
        QTest::newRow("empty first segment") << "quorvel://user//x" << none;
        QTest::newRow("other type word") << "quorvel://chat/x" << none;
        // Without the two slashes the text has no host, and "user" is just part of the path.
        QTest::newRow("no host") << "quorvel:user/x" << none;
        QTest::newRow("empty host") << "quorvel:///x" << none;
        QTest::newRow("other scheme") << "https://example.com/user/x" << none;
        QTest::newRow("plain text") << "hello" << none;
        QTest::newRow("blank") << "   " << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("bad percent escape") << "quorvel://user/%zz" << none;
        // The builder still returns a text for an empty uuid; it is the parser that turns it down,
        // for want of a value.
        QTest::newRow("built from an empty uuid") << buildUserQrPayload(QString()) << none;
    }
    void parses()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QuorvelQrPayload>, expected);
        const std::optional<QuorvelQrPayload> parsed = parseQuorvelQrPayload(text);
        // Stops the test when only one side holds a value, so parsed can be dereferenced below
        // once expected is known to be set.
        QCOMPARE(parsed.has_value(), expected.has_value());
        if (expected) {
            QCOMPARE(int(parsed->type), int(expected->type));
            QCOMPARE(parsed->value, expected->value);
        }
    }

    // Values of letters, digits and hyphens survive building and parsing unchanged; the
    // builders escape nothing.
    void builds_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QuorvelQrPayload>>("parsed");
        QTest::newRow("uuid") << buildUserQrPayload(QStringLiteral("3f2a9c1e-7b4d-4e8a-9f10-2c6d8e0a1b3c"))
                              << "quorvel://user/3f2a9c1e-7b4d-4e8a-9f10-2c6d8e0a1b3c"
                              << payload(QuorvelQrType::user, "3f2a9c1e-7b4d-4e8a-9f10-2c6d8e0a1b3c");
        QTest::newRow("invite code") << buildGroupQrPayload(QStringLiteral("Inv-8xQ2"))
                                     << "quorvel://group/Inv-8xQ2"
                                     << payload(QuorvelQrType::group, "Inv-8xQ2");
        // A login code is given here as a literal in both columns, so this row exercises the
        // parser alone.
        QTest::newRow("ticket") << QStringLiteral("quorvel://login/tk-0042-ZZ") << "quorvel://login/tk-0042-ZZ"
                                << payload(QuorvelQrType::login, "tk-0042-ZZ");
        // The reserved characters go into the text as they are, and the parser then refuses the
        // whole of it instead of returning the shortened value "a b".
        QTest::newRow("not escaped") << buildGroupQrPayload(QStringLiteral("a b/c?d#e%"))
                                     << "quorvel://group/a b/c?d#e%" << std::optional<QuorvelQrPayload>();
    }
    void builds()
    {
        QFETCH(QString, built);
        QFETCH(QString, text);
        QFETCH(std::optional<QuorvelQrPayload>, parsed);
        QCOMPARE(built, text);
        const std::optional<QuorvelQrPayload> back = parseQuorvelQrPayload(built);
        QCOMPARE(back.has_value(), parsed.has_value());
        if (parsed)
            QCOMPARE(back->value, parsed->value);
    }
};

QTEST_GUILESS_MAIN(TestQrPayload)
#include "tst_qr_payload.moc"
