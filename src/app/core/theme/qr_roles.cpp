/*
 * Fills the QR pages' tokens for each theme: sharedQrRoles() sets the text styles, then light() or
 * dark() adds the three surfaces that differ.
 */
#include "core/theme/qr_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// What both themes share: the scanner page is black with white text in either.
QrRoles sharedQrRoles(quint32 text, quint32 secondary)
{
    QrRoles r;
    const quint32 white = AppColors::white;
    // The values go in TextStyle's declaration order: size, weight, letter spacing, line height,
    // colour. A line here is 15 × 1.3 = 19.5 px high.
    r.hint = TextStyle{15, 500, 0, 1.3, white};
    r.subHint = TextStyle{13, 400, 0, 1.3, AppColors::argbWithOpacity(white, 0.7)};
    r.errorText = TextStyle{16, 500, 0, 1.4, white};
    r.sheetName = TextStyle{20, 700, 0, 1.2, text};
    r.sheetMeta = TextStyle{14, 400, 0, 1.4, secondary};
    r.groupName = TextStyle{22, 700, 0, 1.2, text};
    r.memberCount = TextStyle{14, 400, 0, 1.3, secondary};
    r.caption = TextStyle{14, 400, 0, 1.3, secondary};
    return r;
}

} // namespace

QrRoles QrRoles::light()
{
    // The first colour goes to the two names, the second to the quieter details below them.
    QrRoles r = sharedQrRoles(0xFF1C1C1E, 0xFF8E8E93);
    r.sheetSurface = QColor::fromRgba(AppColors::white);
    r.pageBackground = QColor::fromRgba(0xFFF2F2F7);
    r.cardFill = QColor::fromRgba(AppColors::white);
    return r;
}

QrRoles QrRoles::dark()
{
    QrRoles r = sharedQrRoles(0xFFF2F2F7, 0xFF98989F);
    r.sheetSurface = QColor::fromRgba(0xFF1C1C1E);
    r.pageBackground = QColor::fromRgba(0xFF000000);
    r.cardFill = QColor::fromRgba(0xFF1C1C1E);
    return r;
}

} // namespace lanmere
