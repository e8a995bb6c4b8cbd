/*
 * Checks that an upload's MIME type follows from the extension in its name, with
 * application/octet-stream for whatever is not recognised. A table of extensions generates the
 * plain rows, and the edge cases are added by hand.
 */
#include <QtTest>

#include "core/utils/upload_mime.h"

using namespace lanmere;

class TestUploadMime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typeByExtension_data();
    void typeByExtension();
};

void TestUploadMime::typeByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    const QList<std::pair<const char *, const char *>> table{
        {"jpg", "image/jpeg"},       {"jpeg", "image/jpeg"},      {"png", "image/png"},   {"gif", "image/gif"},
        {"webp", "image/webp"},      {"heic", "image/heic"},      {"heif", "image/heif"}, {"mp4", "video/mp4"},
        {"mov", "video/quicktime"},  {"avi", "video/x-msvideo"},  {"webm", "video/webm"}, {"mp3", "audio/mpeg"},
        {"m4a", "audio/mp4"},        {"aac", "audio/aac"},        {"wav", "audio/wav"},   {"ogg", "audio/ogg"},
    };
    // The extension serves as row name and, behind "clip.", as the input.
    for (const auto &[extension, type] : table)
        QTest::newRow(extension) << QStringLiteral("clip.") + QLatin1String(extension) << QString::fromLatin1(type);
    // Case, outer spaces and the query are ignored: the type comes from .JPG, not from the .png
    // that ends the query.
    QTest::newRow("upper case with a query") << " https://x.test/a/PHOTO.JPG?v=2.png " << "image/jpeg";
    QTest::newRow("tar.gz") << "backup.tar.gz" << "application/octet-stream";
    // A name without a dot is itself taken as the extension.
    QTest::newRow("bare extension") << "png" << "image/png";
    // The dot belongs to a folder, so "photos/readme" must not count as an extension.
    QTest::newRow("dot in a folder only") << "/home/u/my.photos/readme" << "application/octet-stream";
    QTest::newRow("unknown") << "notes.txt" << "application/octet-stream";
    QTest::newRow("empty") << "" << "application/octet-stream";
    QTest::newRow("trailing dot") << "a." << "application/octet-stream";
}

void TestUploadMime::typeByExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QCOMPARE(uploadMimeTypeForFilename(QString::fromUtf8(name.toUtf8())), type);
}

QTEST_GUILESS_MAIN(TestUploadMime)
#include "tst_upload_mime.moc"
