// Keeps the shapes g++ 12 mishandles (tst_coroutine_temporaries) out of the sources.
#include <QtTest>

#include "support/coroutine_shape_scanner.h"
#include "support/source_tree.h"

using lanmere::testing::CoroutineShapeScanner;

namespace {

// Relative to tests/: lookups put that prefix in front, and sourcesUseNoMishandledShape matches it
// as the end of a key.
const QString kCompilerTest = QStringLiteral("core/tst_coroutine_temporaries.cpp");
const QString kMarker = QStringLiteral("// g++ 12: destroyed twice");

// Every C++ file under src/ and tests/, by its path from the source root.
QMap<QString, QString> projectSources()
{
    return lanmere::testing::readSources({QStringLiteral("src"), QStringLiteral("tests")},
                                         {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
}

// Keeps the order and repeats of the findings, so a comparison with an expected list fails on a
// missing, an extra or a misplaced line.
QList<int> findingLines(const QList<CoroutineShapeScanner::Finding> &findings)
{
    QList<int> lines;
    for (const auto &finding : findings)
        lines.append(finding.line);
    return lines;
}

} // namespace

class TestCoroutineShapeGuard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void scannerFindsTheMishandledShapes_data();
    void scannerFindsTheMishandledShapes();
    void scannerFindsExactlyTheCompilerTestsMarkedShapes();
    void sourcesUseNoMishandledShape();

private:
    // Filled once in initTestCase and only read after that; m_scanner has learned from the same
    // sources.
    QMap<QString, QString> m_sources;
    CoroutineShapeScanner m_scanner;
};

void TestCoroutineShapeGuard::initTestCase()
{
    m_sources = projectSources();
    // Fails early if the source root is wrong or the file was renamed; value() would otherwise
    // return an empty string without complaint.
    QVERIFY(m_sources.contains(QStringLiteral("tests/") + kCompilerTest));
    // Learning is finished for the whole tree before any scan, so a result does not depend on
    // which file comes first in the map.
    for (const QString &source : std::as_const(m_sources))
        m_scanner.learn(source);
}

void TestCoroutineShapeGuard::scannerFindsTheMishandledShapes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<int>>("lines");
    const QString types = QStringLiteral(
        "enum class Persist { Nothing, All };\n"
        "struct Holder { QString text; int count = 0; };\n"
        "struct Flags { Persist persist = Persist::Nothing; bool prefetch = false; Holder *holder; };\n"
        "struct Built { explicit Built(QString text); QString text; };\n");
    auto row = [&](const char *name, const char *body, QList<int> lines) {
        // The rows spell the keyword AWAIT so that a plain grep of the sources for the bad
        // shapes does not take this table's own snippets for code.
        const QString code = QString::fromUtf8(body).replace(QStringLiteral("AWAIT"), QStringLiteral("co_await"));
        QTest::newRow(name) << types + QStringLiteral("QCoro::Task<> shape() {\n%1\n}\n").arg(code) << lines;
    };
    // Lines count from 6, the first of the function body.
    row("returning an awaited call given a lambda", "co_return AWAIT run([this, text = std::move(text)] { return go(text); });", {6});
    row("assigning an awaited call given a lambda", "const auto x =\n AWAIT run(\n [text] { return go(text); });", {8});
    row("lambda beside the await", "int x = call([=] { return 1; }) + AWAIT f();", {6});
    row("in a condition", "if (!AWAIT f([*this] { return 1; }))\n co_return;", {6});
    row("aggregate with a destructor", "AWAIT f(Holder{text});\nAWAIT f(ns::Holder<int>{text, 1});", {6, 7});
    row("the await inside an aggregate", "co_return Holder{AWAIT f()};", {6});
    row("designated initializer", "AWAIT f({.text = text});", {6});
    // A closure holding just `this` and references has nothing to destroy, so it is allowed, while
    // the [*this] copy above is reported.
    row("only this and references", "AWAIT run([this, &text] { return go(text); });\nAWAIT run([&] { return 1; });", {});
    row("named first", "auto work = [text] { return go(text); };\nAWAIT run(std::move(work));", {});
    row("coroutine lambda awaiting inside", "auto t = [text]() -> QCoro::Task<> { AWAIT go(); };", {});
    row("lambda built in the body of an awaited lambda", "AWAIT run([&] { return then([text] { return 1; }); });", {});
    row("objects made by constructors", "AWAIT f(Built{text}, QString{}, Built(text), std::function<void()>(work));", {});
    row("aggregate of plain members", "AWAIT f(Flags{Persist::All, true, nullptr});", {});
    row("subscripts and blocks", "for (const auto &x : xs) {\n AWAIT f(list[index], x);\n}\nwhile (true) { AWAIT f(); }", {});
    row("comments and literals",
        "// AWAIT f([text] {});\n/* AWAIT f(Holder{text}); */\nAWAIT f(QStringLiteral(\"[text] {}\"));", {});
}

void TestCoroutineShapeGuard::scannerFindsTheMishandledShapes()
{
    QFETCH(QString, code);
    QFETCH(QList<int>, lines);
    // A fresh scanner knows just this row's code, so declarations in the project's sources cannot
    // sway the result.
    CoroutineShapeScanner scanner;
    scanner.learn(code);
    QCOMPARE(findingLines(scanner.scan(code)), lines);
}

void TestCoroutineShapeGuard::scannerFindsExactlyTheCompilerTestsMarkedShapes()
{
    const QString source = m_sources.value(QStringLiteral("tests/") + kCompilerTest);
    QList<int> marked;
    const QStringList lines = source.split(QLatin1Char('\n'));
    // Line numbers count from 1, hence i + 1. trimmed() lets the marker match with trailing blanks
    // or a carriage return after it.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().endsWith(kMarker))
            marked.append(i + 1);
    }
    // Without a floor, a changed marker text and a scanner that finds nothing would agree on two
    // empty lists.
    QVERIFY(marked.size() >= 6);
    QCOMPARE(findingLines(m_scanner.scan(source)), marked);
}

void TestCoroutineShapeGuard::sourcesUseNoMishandledShape()
{
    QStringList problems;
    for (auto it = m_sources.cbegin(); it != m_sources.cend(); ++it) {
        // Skipped because it holds the shapes on purpose. This test's own source is scanned like
        // the others; its snippets sit in string literals.
        if (it.key().endsWith(kCompilerTest))
            continue;
        for (const auto &finding : m_scanner.scan(it.value()))
            problems.append(QStringLiteral("%1:%2: %3 in the full-expression of a co_await; name it in a local first")
                                .arg(it.key())
                                .arg(finding.line)
                                .arg(finding.what));
    }
    // Asserted after the loop, so one run lists the problems of the whole tree.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The test works on text alone, so it needs no GUI application and no display.
QTEST_GUILESS_MAIN(TestCoroutineShapeGuard)
#include "tst_coroutine_shape_guard.moc"
