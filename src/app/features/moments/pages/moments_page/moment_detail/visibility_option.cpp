/*
 * Supplies the icon, title and description for each moment visibility. The texts live in one
 * switch, and the list is built from it, so a row looks the same alone or in the sheet.
 */
#include "features/moments/pages/moments_page/moment_detail/visibility_option.h"

namespace lanmere {

VisibilityOption VisibilityOption::of(MomentVisibility visibility)
{
    switch (visibility) {
    case MomentVisibility::public_:
        return {visibility, QStringLiteral("globe"), QStringLiteral("公开"), QStringLiteral("所有人都能看到")};
    case MomentVisibility::contacts:
        return {visibility, QStringLiteral("group"), QStringLiteral("联系人"), QStringLiteral("仅你的联系人可见")};
    case MomentVisibility::selected:
        return {visibility, QStringLiteral("person"), QStringLiteral("部分可见"), QStringLiteral("选择可见的人")};
    case MomentVisibility::private_:
        // Private shares the final return, so a value outside the enum also reads as private
        // rather than as something more open.
        break;
    }
    return {visibility, QStringLiteral("lock"), QStringLiteral("私密"), QStringLiteral("仅自己可见")};
}

QList<VisibilityOption> VisibilityOption::all()
{
    return {of(MomentVisibility::public_), of(MomentVisibility::contacts), of(MomentVisibility::selected),
            of(MomentVisibility::private_)};
}

} // namespace lanmere
