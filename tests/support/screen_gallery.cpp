/*
 * Keeps a folder of screenshots with one HTML page that shows them all, grouped by feature and by
 * screen state. Adding a grab writes the PNG, then a small JSON record beside it, then rebuilds
 * the page from every record found on disk. The folder is the only shared state, so test programs
 * running in parallel can all contribute: files are replaced whole, and a lock file serialises the
 * rebuilding.
 */
#include "screen_gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QSaveFile>
#include <QTest>
#include <QUrl>

#include <algorithm>

#include "lanmere_test_paths.h"

namespace lanmere::testing {

namespace {

// The feature a test belongs to, from its source's folder: features/<name>/… gives the
// feature's name, anything else its folder under tests/ ("shared/widgets", "app").
QString featureOfThisTest()
{
    // The lookup walks the test tree, so its result is kept for the life of the process; it
    // depends only on the program's name, which must match its source file's.
    static const QString feature = [] {
        const QString source = QCoreApplication::applicationName() + QStringLiteral(".cpp");
        const QDir tests(QStringLiteral(LANMERE_TESTS_SOURCE_DIR));
        QDirIterator files(tests.path(), {source}, QDir::Files, QDirIterator::Subdirectories);
        if (!files.hasNext())
            return QStringLiteral("other");
        // A source in features/login/widgets splits into "features", "login" and "widgets" and
        // yields "login"; one in shared/widgets yields "shared/widgets".
        const QStringList folders = tests.relativeFilePath(QFileInfo(files.next()).path()).split(u'/');
        if (folders.size() >= 2 && folders.constFirst() == QLatin1String("features"))
            return folders.at(1);
        return folders.join(u'/');
    }();
    return feature;
}

// QSaveFile writes to a temporary file and renames it on commit(), so a reader finds the old
// content or the new, never a part. After a short write commit() is skipped and the old file
// stays.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// One record as read back from disk; all four fields are plain text taken from its JSON.
struct Grab
{
    QString name;
    QString test; // "tst_x::function(tag)"
    QString theme;
    QString feature;

    // Light and dark grabs of one state sit side by side.
    QString state() const
    {
        // "splash_light" and "splash_dark" both give "splash", while "splash_hover" has no theme
        // suffix and stays a state of its own.
        for (const QLatin1String suffix : {QLatin1String("_light"), QLatin1String("_dark")}) {
            if (name.endsWith(suffix))
                return name.chopped(suffix.size());
        }
        return name;
    }
};

// A file that cannot be opened is skipped, and one that is not valid JSON parses to an empty
// object, so its empty name drops it below. One bad record therefore does not stop the index.
QList<Grab> readRecords(const QDir &directory)
{
    QList<Grab> grabs;
    const QDir records(directory.filePath(QStringLiteral("records")));
    for (const QFileInfo &info : records.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
        Grab grab{record.value(QLatin1String("name")).toString(), record.value(QLatin1String("test")).toString(),
                  record.value(QLatin1String("theme")).toString(), record.value(QLatin1String("feature")).toString()};
        // A grab whose picture is gone is no longer part of the gallery.
        if (!grab.name.isEmpty() && directory.exists(grab.name + QStringLiteral(".png")))
            grabs.append(grab);
    }
    return grabs;
}

QByteArray indexHtml(const QList<Grab> &grabs)
{
    // feature → state → its grabs, light before dark
    QMap<QString, QMap<QString, QList<Grab>>> byFeature;
    // Indexing creates missing entries, so each state in the map holds at least one grab, which
    // constFirst() relies on later. QMap keeps its keys sorted, so the page's order does not
    // depend on which test ran first.
    for (const Grab &grab : grabs)
        byFeature[grab.feature][grab.state()].append(grab);

    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Screens</title>\n"
        "<style>body{font:14px sans-serif;margin:16px;background:#eee}h2{margin-top:32px}"
        "nav a{margin-right:12px}.state{background:#fff;margin:12px 0;padding:8px;border-radius:6px}"
        ".state p{margin:0 0 6px}.grabs{display:flex;gap:12px;flex-wrap:wrap}figure{margin:0}"
        "img{max-width:560px;border:1px solid #999}figcaption{color:#555}</style></head><body>\n");
    html += QStringLiteral("<h1>Screens (%1 grabs)</h1>\n<nav>").arg(grabs.size());
    for (auto feature = byFeature.cbegin(); feature != byFeature.cend(); ++feature)
        html += QStringLiteral("<a href=\"#%1\">%1</a>").arg(feature.key().toHtmlEscaped());
    html += QStringLiteral("</nav>\n");
    for (auto feature = byFeature.cbegin(); feature != byFeature.cend(); ++feature) {
        html += QStringLiteral("<h2 id=\"%1\">%1</h2>\n").arg(feature.key().toHtmlEscaped());
        for (auto state = feature->cbegin(); state != feature->cend(); ++state) {
            QList<Grab> shots = state.value();
            // Descending order puts "light" ahead of "dark".
            std::sort(shots.begin(), shots.end(), [](const Grab &a, const Grab &b) { return a.theme > b.theme; });
            html += QStringLiteral("<div class=\"state\"><p><b>%1</b> — %2</p><div class=\"grabs\">")
                        .arg(state.key().toHtmlEscaped(), shots.constFirst().test.toHtmlEscaped());
            for (const Grab &shot : shots) {
                // The file name becomes part of a link, where a space or "#" would change its
                // meaning: "login page.png" is written as "login%20page.png". Visible text is
                // HTML-escaped instead.
                const QString file = QString::fromUtf8(QUrl::toPercentEncoding(shot.name + QStringLiteral(".png")));
                html += QStringLiteral("<figure><a href=\"%1\"><img loading=\"lazy\" src=\"%1\" alt=\"%2\"></a>"
                                       "<figcaption>%2 · %3 · %4</figcaption></figure>")
                            .arg(file, shot.name.toHtmlEscaped(), shot.theme.toHtmlEscaped(), shot.test.toHtmlEscaped());
            }
            html += QStringLiteral("</div></div>\n");
        }
    }
    html += QStringLiteral("</body></html>\n");
    return html.toUtf8();
}

} // namespace

QString ScreenGallery::defaultDirectory()
{
    return QStringLiteral(LANMERE_SCREENS_DIR);
}

// A grab with a name already in use replaces the earlier picture and record.
bool ScreenGallery::add(const QString &name, const QImage &image, const QString &theme) const
{
    const QDir screens(m_directory);
    QSaveFile png(screens.filePath(name + QStringLiteral(".png")));
    // The order counts: mkpath() also creates the gallery's own folder, which must exist before
    // the PNG can be opened in it, and commit() comes last so that a failed encoding leaves an
    // earlier picture untouched.
    if (!screens.mkpath(QStringLiteral("records")) || !png.open(QIODevice::WriteOnly) || !image.save(&png, "PNG")
        || !png.commit()) {
        qWarning("could not save the grab %s", qPrintable(name));
        return false;
    }
    QString test = QCoreApplication::applicationName();
    // Builds names such as "tst_splash::retry(offline)"; outside a test function only the
    // program's name remains, and a test without data rows gets no brackets.
    if (const char *function = QTest::currentTestFunction()) {
        test += QStringLiteral("::") + QString::fromUtf8(function);
        if (const char *tag = QTest::currentDataTag(); tag && *tag)
            test += QStringLiteral("(%1)").arg(QString::fromUtf8(tag));
    }
    const QJsonObject record{{QStringLiteral("name"), name},
                             {QStringLiteral("test"), test},
                             {QStringLiteral("theme"), theme},
                             {QStringLiteral("feature"), featureOfThisTest()}};
    // Written after the picture, because readRecords() ignores a record whose PNG does not exist.
    if (!writeWhole(screens.filePath(QStringLiteral("records/") + name + QStringLiteral(".json")),
                    QJsonDocument(record).toJson(QJsonDocument::Compact))) {
        qWarning("could not record the grab %s", qPrintable(name));
        return false;
    }
    return rebuildIndex();
}

// Returns false if the lock or the write fails; the pictures and records stay, so a later
// successful rebuild includes them.
bool ScreenGallery::rebuildIndex() const
{
    const QDir screens(m_directory);
    QLockFile lock(screens.filePath(QStringLiteral("index.lock")));
    // Long enough for many parallel suites on a loaded machine; a stuck writer still shows.
    if (!lock.tryLock(60000)) {
        qWarning("the gallery's index stayed locked: %s", qPrintable(lock.fileName()));
        return false;
    }
    // Reading the records must happen under the lock too. Otherwise a program that read them early
    // could write last and drop a grab added in between. The lock is released when `lock` goes out
    // of scope, after the page is in place.
    if (!writeWhole(screens.filePath(QStringLiteral("index.html")), indexHtml(readRecords(screens)))) {
        qWarning("could not write the gallery's index in %s", qPrintable(m_directory));
        return false;
    }
    return true;
}

} // namespace lanmere::testing
