// The views' split into QML modules by area: what a view may import, checked over every view
// in the sources, and two modules each declaring a type and a view of the same name.
#include <QDir>
#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtTest>

#include "lanmere_test_paths.h"

namespace {

// Checks what views may import, then checks that same-named types of two modules do not mix. The
// import rule is one function, forbiddenImports, which is first run on short samples and then on
// the .qml files found under the kit's folder and each feature's folder. That scan reads the views
// as plain text and needs no QML engine. The last test does need one: it builds a small document
// from two probe modules and compares what their types report. The folders come from compile-time
// macros, so the tests work on the paths fixed when they were built.
const QString kAppSources = QStringLiteral(LANMERE_TESTS_SOURCE_DIR "/../src/app");

// The module of an area's folder: "chat" → "Lanmere.Chat".
QString areaModule(const QString &area)
{
    // Raises the first letter alone and leaves the rest as it is. An empty area would give
    // "Lanmere.", which names no module, so callers have to test for empty first.
    return QStringLiteral("Lanmere.") + area.left(1).toUpper() + area.mid(1);
}

// The imports of a view that break the split: anything but Qt's own modules, the core, the kit
// and, for a feature, its own area's module; a quoted import only within the view's own area.
// `area` is the feature folder's name, or empty for the kit.
QStringList forbiddenImports(const QString &qml, const QString &area)
{
    // The multiline option lets ^ match at each line's start, so an indented import counts while
    // one behind // or inside a property's text does not. The capture ends with the module name,
    // which leaves out any "as" alias, and a quoted path keeps its quotes.
    static const QRegularExpression importLine(QStringLiteral(R"(^\s*import\s+("[^"]*"|[\w.]+))"),
                                               QRegularExpression::MultilineOption);
    // After "Qt" there has to be a capital, a digit, a dot or the end: QtQuick.Controls.Basic and
    // Qt.labs.qmlmodels pass, Qtx.Widgets does not.
    static const QRegularExpression qtModule(QStringLiteral(R"(^Qt([A-Z0-9.]|$))"));
    // Names are compared whole, so allowing Lanmere.Kit does not allow a longer name that begins
    // with it.
    QStringList allowed{QStringLiteral("Lanmere.Core"), QStringLiteral("Lanmere.Kit")};
    if (!area.isEmpty())
        allowed.append(areaModule(area));
    // Offenders are kept in the order of the source, and importRule compares the list in that
    // order.
    QStringList forbidden;
    for (auto match = importLine.globalMatch(qml); match.hasNext();) {
        const QString target = match.next().captured(1);
        // The opening quote tells a path from a module name. It is still part of the text, so an
        // absolute path starts with a quote and a slash. A colon marks a scheme such as qrc:,
        // which could reach another area's folder.
        if (target.startsWith(QLatin1Char('"'))) {
            // A folder or script of the view's own area, by a path that stays inside it.
            if (target.contains(QLatin1Char(':')) || target.contains(QLatin1String("..")) || target.startsWith(QLatin1String("\"/")))
                forbidden.append(target);
        } else if (!qtModule.match(target).hasMatch() && !allowed.contains(target)) {
            forbidden.append(target);
        }
    }
    return forbidden;
}

} // namespace

class TestQmlModules : public QObject
{
    Q_OBJECT
private slots:
    void importRule_data();
    void importRule();
    void viewsImportOnlyTheirAreaTheKitAndTheCore_data();
    void viewsImportOnlyTheirAreaTheKitAndTheCore();
    void sameNamedTypesStayApart_data();
    void sameNamedTypesStayApart();
};

void TestQmlModules::importRule_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QStringList>("forbidden");
    const QString header = QStringLiteral("import QtQuick\nimport QtQuick.Controls.Basic\nimport Qt.labs.qmlmodels\n");
    QTest::newRow("qt, core, kit, own") << header + "import Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Chat\nItem {}"
                                        << "chat" << QStringList();
    QTest::newRow("another feature") << header + "import Lanmere.Kit\nimport Lanmere.Home\nItem {}" << "chat"
                                     << QStringList{"Lanmere.Home"};
    QTest::newRow("the shell") << "import Lanmere.App\nItem {}" << "home" << QStringList{"Lanmere.App"};
    QTest::newRow("the old single module") << "import app\nItem {}" << "auth" << QStringList{"app"};
    // The alias is dropped from the result, and the two leading spaces do not hide the import.
    QTest::newRow("qualified, indented") << "  import Lanmere.Chat as Chat\nItem {}" << "home"
                                         << QStringList{"Lanmere.Chat"};
    // With an empty area no feature module joins the allowed names, so the kit may not import
    // Lanmere.Chat.
    QTest::newRow("kit importing a feature") << "import Lanmere.Kit\nimport Lanmere.Chat\nItem {}" << ""
                                             << QStringList{"Lanmere.Chat"};
    QTest::newRow("a module named like Qt") << "import Quick\nimport Qtx.Widgets\nItem {}" << "chat"
                                            << QStringList{"Quick", "Qtx.Widgets"};
    // "parts" lies inside the view's folder and passes; "../widgets" climbs out and is reported
    // with its quotes.
    QTest::newRow("own folder by path") << "import \"../widgets\"\nimport \"parts\"\nItem {}" << "chat"
                                        << QStringList{"\"../widgets\""};
    QTest::newRow("a resource path") << "import \"qrc:/Lanmere/Home/pages\"\nimport \"/abs\"\nItem {}" << "chat"
                                     << QStringList{"\"qrc:/Lanmere/Home/pages\"", "\"/abs\""};
    QTest::newRow("import in a comment or string is not one")
        << "import QtQuick\n// import Lanmere.Home\nText { text: \"import Lanmere.Home\" }" << "chat" << QStringList();
}

void TestQmlModules::importRule()
{
    QFETCH(QString, qml);
    QFETCH(QString, area);
    QFETCH(QStringList, forbidden);
    QCOMPARE(forbiddenImports(qml, area), forbidden);
}

// Makes one row for each feature folder found at run time, so a new feature is covered without a
// change here. The folder's name serves as its area, and the kit's row has an empty one.
void TestQmlModules::viewsImportOnlyTheirAreaTheKitAndTheCore_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("area");
    QTest::newRow("kit") << kAppSources + "/shared" << QString();
    const QDir features(kAppSources + "/features");
    for (const QString &area : features.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        QTest::newRow(qPrintable(area)) << features.filePath(area) << area;
}

void TestQmlModules::viewsImportOnlyTheirAreaTheKitAndTheCore()
{
    QFETCH(QString, folder);
    QFETCH(QString, area);
    // Without this check a wrong path would give the iterator no views, and the row would pass
    // having read nothing.
    QVERIFY(QDir(folder).exists());
    // Offending views are gathered and reported together at the end, so one run names them all for
    // the folder.
    QStringList broken;
    QDirIterator views(folder, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (views.hasNext()) {
        QFile view(views.next());
        QVERIFY2(view.open(QIODevice::ReadOnly), qPrintable(view.fileName()));
        const QStringList forbidden = forbiddenImports(QString::fromUtf8(view.readAll()), area);
        if (!forbidden.isEmpty())
            broken.append(QDir(kAppSources).relativeFilePath(view.fileName()) + ": " + forbidden.join(", "));
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void TestQmlModules::sameNamedTypesStayApart_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("the type of each") << QByteArray("import QtQuick\nimport Lanmere.ProbeOne as One\n"
                                                    "import Lanmere.ProbeTwo as Two\nItem {\n"
                                                    "    property string first: firstProbe.origin\n"
                                                    "    property string second: secondProbe.origin\n"
                                                    "    One.Probe { id: firstProbe }\n"
                                                    "    Two.Probe { id: secondProbe }\n}\n")
                                      << QStringList{"one", "two"};
    // The expected texts are "one:one" and "two:two", so a badge that mixed the modules, as in
    // "one:two", fails the row.
    QTest::newRow("each view uses its own module's type")
        << QByteArray("import QtQuick\nimport Lanmere.ProbeOne as One\nimport Lanmere.ProbeTwo as Two\nItem {\n"
                      "    property string first: firstBadge.text\n"
                      "    property string second: secondBadge.text\n"
                      "    One.Badge { id: firstBadge }\n"
                      "    Two.Badge { id: secondBadge }\n}\n")
        << QStringList{"one:one", "two:two"};
}

void TestQmlModules::sameNamedTypesStayApart()
{
    QFETCH(QByteArray, qml);
    QFETCH(QStringList, texts);
    QQmlEngine engine;
    // The path has to be added before setData, which compiles the text and looks up its imports.
    engine.addImportPath(QStringLiteral(LANMERE_TEST_QML_DIR));
    QQmlComponent component(&engine);
    // The URL is the base for relative names in the given text; no probe.qml is read from disk.
    component.setData(qml, QUrl::fromLocalFile(QStringLiteral(LANMERE_TEST_QML_DIR "/probe.qml")));
    // create() hands the object to the caller and returns null when the text did not compile.
    // Being declared after the engine and the component, the root is destroyed before them.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE((QStringList{root->property("first").toString(), root->property("second").toString()}), texts);
}

QTEST_MAIN(TestQmlModules)
#include "tst_qml_modules.moc"
