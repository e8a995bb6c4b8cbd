/*
 * Checks that the C++ end-to-end encryption code and a Python script can read each other's output.
 * Two tests open JSON fixtures from the interop directory and need no Python at run time. The
 * other two seal something here, hand it to the script as a JSON request and compare what comes
 * back. Qt Test runs initTestCase first, and the interpreter path it leaves in m_python decides
 * whether the script tests run or are skipped.
 */
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/e2ee/e2ee_key_backup.h"
#include "core/services/e2ee/e2ee_message_cipher.h"
#include "core/services/e2ee/rsa_jwk.h"
#include "core/services/e2ee/rsa_key.h"
#include "e2ee_test_keys.h"

using namespace lanmere;
using lanmere::testing::e2eeInteropDir;
using lanmere::testing::e2eeTestKeys;

namespace {

// A missing file ends the whole run through qFatal, because QVERIFY returns without a value and so
// cannot be used in a function that has to return one.
boost::json::value readFixture(const char *name)
{
    QFile file(e2eeInteropDir() + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing interop fixture");
    return boost::json::parse(file.readAll().toStdString());
}

// The key has to be present, since at() throws when it is not.
QString textAt(const boost::json::value &value, const char *key)
{
    return QString::fromStdString(std::string(value.at(key).as_string()));
}

} // namespace

// Both directions against an independent implementation (python3-cryptography): fixtures it
// sealed open here, and what this code seals opens there.
class TestE2EEInterop : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensAMessageSealedByTheScript();
    void opensABackupWrittenByTheScript();
    void scriptOpensAMessageSealedHere();
    void scriptOpensABackupWrittenHere();

private:
    // The script's output for a JSON request on its standard input.
    QByteArray runScript(const char *command, const boost::json::value &request);

    // Stays empty when no candidate can import the module; the script tests check for that before
    // calling runScript.
    QString m_python;
};

void TestE2EEInterop::initTestCase()
{
    // Debian's interpreter carries python3-cryptography; another one on PATH may not.
    for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        // findExecutable gives an empty string when PATH holds no python3.
        if (candidate.isEmpty())
            continue;
        // The import itself is the probe: an interpreter without the module exits with a non-zero
        // code, and execute() returns a negative value when the program cannot be started, so both
        // cases move on to the next candidate.
        if (QProcess::execute(candidate, {"-c", "import cryptography.hazmat.primitives.ciphers"}) == 0) {
            m_python = candidate;
            break;
        }
    }
}

QByteArray TestE2EEInterop::runScript(const char *command, const boost::json::value &request)
{
    QProcess process;
    process.start(m_python, {e2eeInteropDir() + QStringLiteral("/e2ee_interop.py"), QString::fromLatin1(command)});
    process.write(QByteArray::fromStdString(boost::json::serialize(request)));
    // Closing the channel after the write gives the script end-of-file on its input; a script that
    // reads to the end would otherwise wait until the timeout.
    process.closeWriteChannel();
    // The exit status is tested before the exit code because the code means nothing after a crash.
    // A script that cannot start, or runs longer than 60 seconds, already fails at
    // waitForFinished.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << "script failed:" << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

void TestE2EEInterop::opensAMessageSealedByTheScript()
{
    const auto fixture = readFixture("sealed_by_python.json");
    const auto payload = E2EEPayload::fromJson(fixture.at("payload"));
    QVERIFY(payload);
    // The fixture names its recipient key by index into the shared test keys, so the order of
    // those keys must stay in step with the fixture files.
    const auto key = crypto::rsaPrivateKeyFromJwk(e2eeTestKeys()[int(fixture.at("key_index").as_int64())].privateJwk);
    QVERIFY(key);
    const auto opened = E2EEMessageCipher::open(*payload, textAt(fixture, "user_id"), {&*key});
    QVERIFY(opened);
    // The expected values go through the same document reader as the opened message, so these
    // comparisons cover the decryption. The literal text compared at the end does not depend on
    // that reader's view of the fixture.
    const auto expected = E2EEDecryptResult::fromPlaintextDocument(textAt(fixture, "plaintext").toUtf8());
    QCOMPARE(opened->content, expected->content);
    QCOMPARE(opened->replyTo, expected->replyTo);
    QCOMPARE(opened->mentions, expected->mentions);
    QCOMPARE(std::string(opened->content.at("text").as_string()), std::string("来自 Python 的问候"));
}

void TestE2EEInterop::opensABackupWrittenByTheScript()
{
    const auto fixture = readFixture("backup_by_python.json");
    const auto entry = E2EEKeyBackupCodec::parse(textAt(fixture, "entry"));
    QVERIFY(entry);
    QList<E2EEKeyBackupMaterial> expected;
    // The list comparison depends on order, so the expected pairs are built in the order of
    // key_indexes.
    for (const auto &index : fixture.at("key_indexes").as_array())
        expected.append({e2eeTestKeys()[int(index.as_int64())].publicJwk, e2eeTestKeys()[int(index.as_int64())].privateJwk});
    QCOMPARE(E2EEKeyBackupCodec::decrypt(*entry, textAt(fixture, "password")), std::optional(expected));
    QVERIFY(!E2EEKeyBackupCodec::decrypt(*entry, QStringLiteral("密码")));
}

void TestE2EEInterop::scriptOpensAMessageSealedHere()
{
    if (m_python.isEmpty())
        QSKIP("python3 with the cryptography module is not installed");
    const QByteArray plaintext =
        E2EEDecryptResult::plaintextDocument(boost::json::object{{"text", "来自 C++ 的问候"}}, std::nullopt, {"alice"});
    // Sealed for two users with different keys. The request below asks as bob with key 5, the
    // second device in the list, so the script has to work with more than one envelope.
    const auto payload = E2EEMessageCipher::seal(
        plaintext, {{"alice", "a1", {}, e2eeTestKeys()[4].publicJwk}, {"bob", "b1", {}, e2eeTestKeys()[5].publicJwk}});
    QVERIFY(payload);
    const boost::json::object request{{"payload", payload->toJson()},
                                      {"user_id", "bob"},
                                      {"private_key", e2eeTestKeys()[5].privateJwk.toStdString()}};
    // Compared byte for byte. A failed script yields an empty array, which differs from the
    // plaintext and so fails here.
    QCOMPARE(runScript("open", request), plaintext);
}

void TestE2EEInterop::scriptOpensABackupWrittenHere()
{
    if (m_python.isEmpty())
        QSKIP("python3 with the cryptography module is not installed");
    // Characters outside ASCII make the test depend on both sides turning the password into the
    // same bytes before deriving a key.
    const QString password = QStringLiteral("pässwörd 密码");
    const QList<E2EEKeyBackupMaterial> pairs{{e2eeTestKeys()[6].publicJwk, e2eeTestKeys()[6].privateJwk},
                                             {e2eeTestKeys()[7].publicJwk, e2eeTestKeys()[7].privateJwk}};
    const auto entry = E2EEKeyBackupCodec::encrypt(pairs, password);
    QVERIFY(entry);
    // The entry travels as a string holding its encoded text, not as a nested object, just as the
    // fixture stores it.
    const boost::json::object request{{"password", password.toStdString()},
                                      {"entry", E2EEKeyBackupCodec::encode(entry.value()).toStdString()}};
    const auto opened = boost::json::parse(runScript("backup-decrypt", request).toStdString());
    QList<E2EEKeyBackupMaterial> readBack;
    for (const auto &pair : opened.as_array())
        readBack.append(E2EEKeyBackupMaterial::fromJson(pair.as_object()));
    QCOMPARE(readBack, pairs);
}

QTEST_GUILESS_MAIN(TestE2EEInterop)
#include "tst_e2ee_interop.moc"
