#include "core/ui/text_warm_up.h"

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <utility>

namespace lanmere {

void warmUpTextLayout()
{
    // The application font, as every text style starts from it: the splash's name and tagline.
    for (const auto &[pixelSize, weight] : {std::pair{28, QFont::DemiBold}, std::pair{14, QFont::Normal}}) {
        QFont font;
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        QTextLayout layout(QStringLiteral("Lanmere"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
    }
}

} // namespace lanmere
