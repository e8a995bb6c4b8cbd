/*
 * Checks that a QML component's required properties and a set of inputs match, by creating it up
 * to twice. The first creation gets no inputs, and the errors it fails with tell which properties
 * are required; the second gets the inputs and must complete. The page variant first lets the
 * registry turn a name and inputs into a file and properties, then runs the same check on those.
 */
#include "support/page_inputs.h"

#include <QPointer>
#include <QQmlIncubator>
#include <QRegularExpression>
#include <QSet>

#include "core/router/page_registry.h"

namespace lanmere::testing {

namespace {

QString describe(const QList<QQmlError> &errors)
{
    QStringList lines;
    for (const QQmlError &error : errors)
        lines.append(error.toString());
    return lines.join(QStringLiteral("; "));
}

// A QSet has no fixed order, so the names are sorted to keep the fault text the same between runs.
QStringList sorted(QSet<QString> names)
{
    QStringList list(names.cbegin(), names.cend());
    list.sort();
    return list;
}

// Keeps the object an incubation makes: Qt 6.4 leaves one that misses required properties
// neither completed nor destroyed.
class Incubation final : public QQmlIncubator
{
public:
    // Synchronous, so create() has finished when it returns and the result or errors can be read
    // at once.
    Incubation() : QQmlIncubator(QQmlIncubator::Synchronous) {}
    ~Incubation() override { delete m_made.data(); }

protected:
    // Called once the object exists but before it is completed, which is early enough to catch one
    // that then fails.
    void setInitialState(QObject *object) override { m_made = object; }

private:
    QPointer<QObject> m_made;
};

} // namespace

QString inputsFault(QQmlComponent &component, const QVariantMap &inputs)
{
    if (!component.isReady())
        return QStringLiteral("does not load: ") + component.errorString();

    const QSet<QString> given(inputs.keyBegin(), inputs.keyEnd());
    // Without inputs this step is skipped; a component that does require something then fails in
    // the full creation below.
    if (!given.isEmpty()) {
        // Incubated without inputs, a component that requires some stops before any of its
        // bindings or completion handlers runs, naming each one it requires.
        Incubation bare;
        component.create(bare);
        if (bare.isReady())
            return QStringLiteral("requires none of its inputs; given ") + sorted(given).join(u',');
        // Relies on the wording of Qt's error message, whose captured word is the property name.
        static const QRegularExpression unset(QStringLiteral("Required property (\\w+) was not initialized"));
        QSet<QString> required;
        for (const QQmlError &error : bare.errors()) {
            const QRegularExpressionMatch match = unset.match(error.description());
            if (!match.hasMatch())
                return QStringLiteral("fails before its inputs count: ") + describe(bare.errors());
            required.insert(match.captured(1));
        }
        // Compares both ways, so a missing input and a surplus one are both faults: required a,b
        // against given a,c is reported with both lists.
        if (required != given) {
            return QStringLiteral("requires ") + sorted(required).join(u',') + QStringLiteral(" but is given ")
                   + sorted(given).join(u',');
        }
    }
    Incubation full;
    full.setInitialProperties(inputs);
    component.create(full);
    if (!full.isReady())
        return QStringLiteral("cannot be created from its inputs: ") + describe(full.errors());
    return {};
}

QString pageInputsFault(QQmlEngine &engine, const QString &page, const QVariantMap &inputs)
{
    if (!page_registry::find(page))
        return QStringLiteral("is not a registered page");
    const PageBuild built = page_registry::build(page, inputs);
    QQmlComponent component(&engine, built.file);
    // Checks the properties the registry built, not the raw inputs, because those are what belongs
    // to the chosen file.
    const QString fault = inputsFault(component, built.properties);
    return fault.isEmpty() ? fault : built.file.fileName() + u' ' + fault;
}

} // namespace lanmere::testing
