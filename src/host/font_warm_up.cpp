/*
 * Fills the shared font caches by listing families and laying out text.
 */
#include "font_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

#include "core/ui/text_warm_up.h"

void readFontList()
{
    QFontDatabase::families();
    lanmere::warmUpTextLayout();
}
