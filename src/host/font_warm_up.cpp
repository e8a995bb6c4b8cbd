#include "font_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

void readFontList()
{
    QFontDatabase::families();
}
