/*
 * Builds the attachment colours for each theme: a shared helper fills those that do not depend on
 * the theme, then light() or dark() adds the label, bar and cancel colours. Sizes are not touched
 * here and keep the struct's defaults.
 */
#include "core/theme/attachment_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr QRgb kRecordRed = 0xFFE53935;
constexpr QRgb kRecordAccent = 0xFF6366F1;
constexpr QRgb kWarningOrange = 0xFFFF9800;

AttachmentRoles attachmentShared()
{
    AttachmentRoles r;
    // fromRgba keeps the alpha byte; the plain QColor(QRgb) constructor would ignore it.
    r.warning = QColor::fromRgba(kWarningOrange);
    r.warningFill = AppColors::withOpacity(kWarningOrange, 0.15);
    r.recordRed = QColor::fromRgba(kRecordRed);
    r.recordAccent = QColor::fromRgba(kRecordAccent);
    r.onRecord = QColor::fromRgba(0xFFFFFFFF);
    return r;
}

} // namespace

AttachmentRoles AttachmentRoles::light()
{
    AttachmentRoles r = attachmentShared();
    r.optionLabel = QColor::fromRgba(0xFF757575);
    r.barFill = QColor::fromRgba(0xFFFFFFFF);
    r.barBorder = AppColors::withOpacity(0xFF000000, 0.08);
    r.cancelFill = AppColors::withOpacity(0xFF000000, 0.06);
    return r;
}

AttachmentRoles AttachmentRoles::dark()
{
    AttachmentRoles r = attachmentShared();
    r.optionLabel = QColor::fromRgba(0xFFB0B0B0);
    r.barFill = QColor::fromRgba(0xFF1C1C1E);
    // The edge is white here because light()'s faint black would hardly show against this dark
    // bar.
    r.barBorder = AppColors::withOpacity(0xFFFFFFFF, 0.1);
    r.cancelFill = AppColors::withOpacity(0xFFFFFFFF, 0.1);
    return r;
}

} // namespace lanmere
