#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace lanmere {

// One page the root stack, the shell's panes and its panels can show, under the name the
// routes and panels give it.
struct RegisteredPage
{
    const char *name;
    // Below the resources' root, in its area's module, the file's base name being the page's
    // name.
    const char *file;
};

// What a stack or a pane creates for a page: the file, and the properties to create it with.
struct PageBuild
{
    QUrl file;
    QVariantMap properties;
};

// The registry of every page: a page's file is named here and nowhere else, so showing a page
// never depends on a list kept beside a view. Pages take their inputs as required properties,
// exactly the inputs their routes and panels give (the registry's table test checks that).
namespace page_registry {

extern const QUrl kErrorFile;

QList<RegisteredPage> pages();
const RegisteredPage *find(const QString &name);
// The page's file and its inputs; for a name not registered the error page naming it (a slip
// in the code, so it also warns).
PageBuild build(const QString &name, const QVariantMap &inputs);

} // namespace page_registry

} // namespace lanmere
