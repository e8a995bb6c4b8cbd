/*
 * Pushes two pages through createPageRoute and checks that popping a page answers the caller who
 * opened it, with the popped value or with none.
 */
#include <QtTest>

#include "core/router/app_router.h"
#include "shared/widgets/page_transitions.h"
#include "support/heap_text.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

class TestPageTransitions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageRouteSlidesInAndGivesThePoppedValue();
};

void TestPageTransitions::pageRouteSlidesInAndGivesThePoppedValue()
{
    AppRouter router({[](const AppLocation &) { return std::optional<QString>(); }, [] { return QString(); }});
    const auto first = started(createPageRoute(router, heapText("MemberListPage"), {{"chatId", heapText("c1")}}));
    const auto second = started(createPageRoute(router, heapText("UserProfilePage")));
    // The router already holds one page, so two pushes make three.
    QCOMPARE(router.pages().size(), 3);
    const PageEntry &top = router.pages().last();
    QCOMPARE(top.route.page, QStringLiteral("UserProfilePage"));
    QCOMPARE(top.route.kind, PageKind::IOSPage);
    QCOMPARE(router.pages().at(1).route.inputs.value("chatId").toString(), QStringLiteral("c1"));

    router.pop(QVariantMap{{"picked", heapText("u9")}});
    QCOMPARE((*second)->toMap().value("picked").toString(), QStringLiteral("u9"));
    // The first page is still on the stack, so its caller keeps waiting.
    QVERIFY(!first->has_value());
    router.pop();
    // Popped without a value, the caller still gets an answer, an invalid QVariant.
    QVERIFY(first->has_value() && !(*first)->isValid());
}

QTEST_GUILESS_MAIN(TestPageTransitions)
#include "tst_page_transitions.moc"
