// Keeps the screens on the theme's roles: no colour, font size or light/dark choice of their
// own in the QML of the features and the shared kit.
#include <algorithm>
#include <array>

#include <QtTest>

#include "support/qml_literal_scanner.h"
#include "support/source_tree.h"

using lanmere::testing::QmlLiteralScanner;

namespace {

using Finding = QmlLiteralScanner::Finding;

// A file, what the scanner finds in it and why it stays. Short: this is no way around the
// rule, only for what the theme cannot hold.
struct Allowed
{
    // Raw pointers that own nothing: the text behind them has to live as long as the entry.
    const char *path;
    // Has to equal the scanner's own wording, such as "Qt.rgba()". One entry covers all findings
    // of that kind in its file, whatever their line.
    const char *what;
    // For the reader of the list; no check looks at it.
    const char *reason;
};

// Nothing today: every colour and size the screens use has its role.
constexpr std::array<Allowed, 0> kAllowed{};

const QStringList kScannedFolders{QStringLiteral("src/app/features"), QStringLiteral("src/app/shared")};

// Every QML file the rule covers, by its path from the source root.
QMap<QString, QString> screenSources()
{
    return lanmere::testing::readSources(kScannedFolders, {QStringLiteral("*.qml")});
}

// A template because the list's length is part of its std::array type: the real list has no
// entries and a test below passes one with a single entry.
template<typename AllowList>
bool isAllowed(const AllowList &allowed, const QString &path, const Finding &finding)
{
    return std::any_of(allowed.begin(), allowed.end(), [&](const Allowed &entry) {
        return path == QLatin1String(entry.path) && finding.what == QLatin1String(entry.what);
    });
}

// "path:line: what" for every finding the allow-list does not cover.
template<typename AllowList>
QStringList problems(const QMap<QString, QString> &sources, const AllowList &allowed)
{
    QStringList found;
    // QMap iterates in key order, so the report is sorted by path and stays the same from run to
    // run.
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        for (const Finding &finding : QmlLiteralScanner::scan(it.value())) {
            if (!isAllowed(allowed, it.key(), finding))
                found.append(QStringLiteral("%1:%2: %3").arg(it.key()).arg(finding.line).arg(finding.what));
        }
    }
    return found;
}

QList<int> lines(const QList<Finding> &findings)
{
    QList<int> result;
    for (const Finding &finding : findings)
        result.append(finding.line);
    return result;
}

} // namespace

class TestThemeLiteralGuard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void scannerFindsWhatTheThemeShouldGive_data();
    void scannerFindsWhatTheThemeShouldGive();
    void aLiteralAddedToAFeatureFileFails_data();
    void aLiteralAddedToAFeatureFileFails();
    void screensUseTheThemeRoles();

private:
    // Read once in initTestCase() and shared by the tests, which work on a copy when they need
    // changed text.
    QMap<QString, QString> m_sources;
};

void TestThemeLiteralGuard::initTestCase()
{
    // QtTest calls this before the other functions. The two known files prove that both folders
    // were read; with nothing loaded, the guard would pass without having looked at a screen.
    m_sources = screenSources();
    QVERIFY(m_sources.contains(QStringLiteral("src/app/features/chat/widgets/ChatListItem.qml")));
    QVERIFY(m_sources.contains(QStringLiteral("src/app/shared/widgets/AppText.qml")));
}

void TestThemeLiteralGuard::scannerFindsWhatTheThemeShouldGive_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QStringList>("whats");
    const auto row = [](const char *name, const char *body, QList<int> lines, QStringList whats) {
        // Line 1 is the import; the body starts on line 2.
        QTest::newRow(name) << QStringLiteral("import QtQuick\n%1\n").arg(QString::fromUtf8(body)) << lines << whats;
    };
    const QString colour = QStringLiteral("colour literal");
    const QString size = QStringLiteral("literal font.pixelSize");
    // Six, three and eight digits, in either kind of quotes; the whole string has to be the
    // colour.
    row("hex colours of every length", "color: \"#6366F1\"\nborder.color: '#fff'\ntint: \"#806366F1\"", {2, 3, 4},
        {colour, colour, colour});
    row("a colour inside an expression", "color: on ? \"#E53935\" : Theme.colors.surface", {2}, {colour});
    // The space before the dot in the second line must not hide the call.
    row("Qt.rgba", "color: Qt.rgba(0, 0, 0, 0.54)\nshadow: Qt .rgba(r, g, b, a)", {2, 3},
        {QStringLiteral("Qt.rgba()"), QStringLiteral("Qt.rgba()")});
    row("choosing by the theme", "color: Theme.dark ? a : b\nwidth: Theme.dark\n    ? 1 : 0", {2, 3},
        {QStringLiteral("Theme.dark ?"), QStringLiteral("Theme.dark ?")});
    // A size picked from two literals by a condition counts as literal too, and gives one finding,
    // not two.
    row("literal sizes", "font.pixelSize: 12\nfont.pixelSize: 13; font.bold: true\nfont.pixelSize: on ? 12 : 13", {2, 3, 4},
        {size, size, size});
    row("roles and computed values pass",
        "color: Theme.colors.accent\ncolor: Qt.alpha(Theme.colors.accent, 0.5)\nfont.pixelSize: Theme.caption.size\n"
        "font.pixelSize: 0.8 * box.size\nfont.pixelSize: Math.max(1, 0.42 * size)\nproperty bool dark: Theme.dark\n"
        "visible: Theme.dark ?? false",
        {}, {});
    // The scanner has to tell comments, strings and code apart. "#1 of 3" starts like a colour but
    // is not one, and "#abc" at the end of a longer string does not count either.
    row("comments and other strings pass",
        "// color: \"#FFFFFF\"\n/* Qt.rgba(1, 1, 1, 1)\n Theme.dark ? a : b */\ntext: \"#1 of 3 · Theme.dark ? Qt.rgba(\"\n"
        "source: \"qrc:/a.svg#abc\" // font.pixelSize: 12",
        {}, {});
}

void TestThemeLiteralGuard::scannerFindsWhatTheThemeShouldGive()
{
    QFETCH(QString, qml);
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, whats);
    const QList<Finding> findings = QmlLiteralScanner::scan(qml);
    // The fetched variable hides the helper of the same name, hence the leading colons.
    QCOMPARE(::lines(findings), lines);
    QStringList found;
    for (const Finding &finding : findings)
        found.append(finding.what);
    QCOMPARE(found, whats);
}

void TestThemeLiteralGuard::aLiteralAddedToAFeatureFileFails_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    QTest::newRow("a row's colour") << QStringLiteral("src/app/features/chat/widgets/ChatListItem.qml")
                                    << QStringLiteral("    color: \"#F7F7F7\"");
    QTest::newRow("a translucent overlay") << QStringLiteral("src/app/features/home/widgets/NavRail.qml")
                                           << QStringLiteral("    border.color: Qt.rgba(1, 1, 1, 0.08)");
    // The named colours "black" and "white" are not findings themselves, so this line gives just
    // the one for Theme.dark.
    QTest::newRow("a light / dark pair") << QStringLiteral("src/app/features/chat/pages/search_page/SearchPage.qml")
                                         << QStringLiteral("    color: Theme.dark ? \"black\" : \"white\"");
    QTest::newRow("a kit piece's size") << QStringLiteral("src/app/shared/widgets/AppText.qml")
                                        << QStringLiteral("    font.pixelSize: 15");
}

void TestThemeLiteralGuard::aLiteralAddedToAFeatureFileFails()
{
    QFETCH(QString, path);
    QFETCH(QString, line);
    QVERIFY(m_sources.contains(path));
    // The untouched file has to pass first, so that the single finding expected later can come
    // from nothing but the added line.
    QCOMPARE(problems(QMap<QString, QString>{{path, m_sources.value(path)}}, kAllowed), QStringList());

    // Added as the root object's first binding.
    QStringList text = m_sources.value(path).split(QLatin1Char('\n'));
    const qsizetype rootOpens =
        std::find_if(text.cbegin(), text.cend(), [](const QString &l) { return l.endsWith(QLatin1Char('{')); }) - text.cbegin();
    // If no line ends in an opening brace, find_if returns the end and the index equals the size,
    // which stops the test before the insert.
    QVERIFY(rootOpens < text.size());
    text.insert(rootOpens + 1, line);
    QMap<QString, QString> changed = m_sources;
    changed.insert(path, text.join(QLatin1Char('\n')));
    const QStringList found = problems(changed, kAllowed);
    QCOMPARE(found.size(), 1);
    QVERIFY2(found.first().startsWith(QStringLiteral("%1:%2: ").arg(path).arg(rootOpens + 2)), qPrintable(found.first()));

    // The allow-list is what lets such a line stay, by file and kind.
    const Finding finding = QmlLiteralScanner::scan(changed.value(path)).first();
    // Named arrays keep the bytes alive: Allowed stores bare pointers, which would dangle if they
    // came from temporaries.
    const QByteArray allowedPath = path.toUtf8();
    const QByteArray allowedWhat = finding.what.toUtf8();
    const std::array<Allowed, 1> allowing{{{allowedPath.constData(), allowedWhat.constData(), "a test's reason"}}};
    // Scans all the sources again, so the one entry has to silence the added line and leave
    // nothing else to report.
    QCOMPARE(problems(changed, allowing), QStringList());
}

void TestThemeLiteralGuard::screensUseTheThemeRoles()
{
    const QStringList found = problems(m_sources, kAllowed);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("take these from Theme (Theme.colors.*, the text roles):\n")
                                         + found.join(QLatin1Char('\n'))));
    // An entry whose line has gone is taken off the list.
    for (const Allowed &entry : kAllowed) {
        const QString path = QString::fromLatin1(entry.path);
        // value() gives an empty text for a path that was not read, so an entry for a removed or
        // misspelt file has no source to match.
        const QList<Finding> findings = QmlLiteralScanner::scan(m_sources.value(path));
        QVERIFY2(std::any_of(findings.cbegin(), findings.cend(),
                             [&](const Finding &f) { return f.what == QLatin1String(entry.what); }),
                 entry.path);
    }
}

QTEST_GUILESS_MAIN(TestThemeLiteralGuard)
#include "tst_theme_literal_guard.moc"
