#include <cstring>

#include <QRegularExpression>
#include <QtTest>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "core/platform/late_bound_library.h"

// This test links OpenSSL, so the table must give the very functions the linker bound: a copy
// of the library loaded a second time would give other addresses.
#define LIBCRYPTO_FUNCTIONS(X) X(EVP_MD_fetch) X(EVP_MD_free) X(CRYPTO_memcmp)
LANMERE_LATE_BOUND_TABLE(LibCrypto, "libcrypto.so.3", "Hashing is unavailable", LIBCRYPTO_FUNCTIONS);

// A library that is not installed, and an installed one without one of the functions.
#define ABSENT_FUNCTIONS(X) X(CRYPTO_memcmp)
LANMERE_LATE_BOUND_TABLE(AbsentLibrary, "liblanmere-absent.so.7", "Absent features are unavailable", ABSENT_FUNCTIONS);
#define MISSING_FUNCTIONS(X) X(EVP_MD_fetch) X(memcmp) X(EVP_MD_free)
LANMERE_LATE_BOUND_TABLE(WrongLibrary, "libc.so.6", "Wrong features are unavailable", MISSING_FUNCTIONS);

class TestLateBoundLibrary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bindsTheLoadedLibrary();
    void missingPartsGiveNoTableAndOneWarning();
};

void TestLateBoundLibrary::bindsTheLoadedLibrary()
{
    const LibCrypto *crypto = LibCrypto::get();
    QVERIFY(crypto);
    QCOMPARE(crypto, LibCrypto::get());
    QVERIFY(crypto->EVP_MD_fetch == &::EVP_MD_fetch);
    QVERIFY(crypto->EVP_MD_free == &::EVP_MD_free);
    QVERIFY(crypto->CRYPTO_memcmp == &::CRYPTO_memcmp);
    EVP_MD *sha256 = crypto->EVP_MD_fetch(nullptr, "SHA256", nullptr);
    QVERIFY(sha256);
    QCOMPARE(EVP_MD_get_size(sha256), 32);
    crypto->EVP_MD_free(sha256);
}

void TestLateBoundLibrary::missingPartsGiveNoTableAndOneWarning()
{
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Absent features are unavailable: liblanmere-absent\\.so\\.7 "
                                                           "cannot be loaded \\(.+\\)$")));
    QVERIFY(!AbsentLibrary::get());
    // Every missing name is listed, and only those; the one found is not handed out alone.
    QTest::ignoreMessage(QtWarningMsg, "Wrong features are unavailable: libc.so.6 lacks EVP_MD_fetch, EVP_MD_free");
    QVERIFY(!WrongLibrary::get());

    // The outcome is kept: asking again neither warns nor finds anything.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(!AbsentLibrary::get());
    QVERIFY(!WrongLibrary::get());
}

QTEST_GUILESS_MAIN(TestLateBoundLibrary)
#include "tst_late_bound_library.moc"
