#pragma once

#include <QList>
#include <QString>
#include <QtQmlIntegration>

#include "features/moments/models/moment.h"

namespace lanmere {

// One row of the publish page's "谁可以看" sheet: a visibility with its icon, title and
// description, in the sheet's order (public, contacts, selected, private).
struct VisibilityOption
{
    Q_GADGET
    QML_VALUE_TYPE(visibilityOption)
    Q_PROPERTY(int visibility READ wire)
    Q_PROPERTY(QString glyph MEMBER glyph)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)

public:
    MomentVisibility visibility = MomentVisibility::public_;
    QString glyph;
    QString title;
    QString description;

    int wire() const { return wireNumber(visibility); }

    static VisibilityOption of(MomentVisibility visibility);
    static QList<VisibilityOption> all();
};

// The table for QML: `MomentVisibilityOptions.all`.
class MomentVisibilityOptions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<lanmere::VisibilityOption> all READ all CONSTANT)
public:
    using QObject::QObject;
    static QList<VisibilityOption> all() { return VisibilityOption::all(); }
};

} // namespace lanmere
