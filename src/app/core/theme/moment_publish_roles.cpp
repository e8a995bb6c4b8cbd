/*
 * Fills the colours and text styles of the moment publish page and its picker. publishRoles() does
 * most of the work with the ink it is given, and light() and dark() add just the two fills that
 * have no common formula, gridFill and tileFill.
 */
#include "core/theme/moment_publish_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kReviewOrange = 0xFFFF9800;
constexpr quint32 kDirectGreen = 0xFF4CAF50;

// Another .cpp file of this namespace defines the same function; the unnamed namespace keeps the
// two from clashing at link time.
QColor colour(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// What both themes share but for their ink.
MomentPublishRoles publishRoles(quint32 ink)
{
    MomentPublishRoles r;
    r.reviewNotice = colour(kReviewOrange);
    r.directNotice = colour(kDirectGreen);
    // Black here and white in onMedia stay put in both themes, since they sit on pictures rather
    // than on the page.
    r.mediaControlFill = colour(AppColors::argbWithOpacity(AppColors::black, 0.55));
    r.onMedia = colour(AppColors::white);
    r.videoCardFill = colour(AppColors::black);
    r.publishIdle = colour(AppColors::argbWithOpacity(ink, 0.26));
    r.markIdleFill = colour(AppColors::argbWithOpacity(AppColors::black, 0.30));
    r.selectedVeil = colour(AppColors::argbWithOpacity(AppColors::white, 0.30));
    // The review colour is built into the style, so it does not follow directNotice.
    r.notice = TextStyle{12, 400, 0, 1.2, kReviewOrange};
    r.status = TextStyle{13, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.60)};
    r.counter = TextStyle{11, 500, 0, 1.2, AppColors::argbWithOpacity(ink, 0.54)};
    r.mark = TextStyle{12, 700, 0, 1.0, AppColors::white};
    r.badge = TextStyle{11, 500, 0, 1.0, AppColors::white};
    r.albumName = TextStyle{16, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    return r;
}

} // namespace

MomentPublishRoles MomentPublishRoles::light()
{
    MomentPublishRoles r = publishRoles(AppColors::black);
    r.gridFill = colour(AppColors::white);
    r.tileFill = colour(0xFFE5E7EB);
    return r;
}

MomentPublishRoles MomentPublishRoles::dark()
{
    MomentPublishRoles r = publishRoles(AppColors::white);
    r.gridFill = colour(0xFF0F1115);
    r.tileFill = colour(0xFF2A2D34);
    return r;
}

} // namespace lanmere
