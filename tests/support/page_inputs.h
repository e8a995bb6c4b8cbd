#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

namespace lanmere::testing {

// What is wrong with creating `component` from these inputs, empty when nothing is: the
// component requires exactly these inputs (each a `required property`) and takes each of
// them. The object created with the inputs is completed and destroyed again.
QString inputsFault(QQmlComponent &component, const QVariantMap &inputs);

// The same for a page by its registered name, resolved as the stacks and panes resolve it:
// a name the registry lacks is a fault; a page still to be built is checked as the
// placeholder it shows.
QString pageInputsFault(QQmlEngine &engine, const QString &page, const QVariantMap &inputs);

} // namespace lanmere::testing
