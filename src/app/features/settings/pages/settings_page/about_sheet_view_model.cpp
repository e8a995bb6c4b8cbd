/*
 * Translates the state of the about information into the texts the sheet shows. Every getter reads
 * that state afresh through info(), and a change in it emits changed(), so phase, name and version
 * are read again together. The agreement links go through the router of the attached container.
 */
#include "features/settings/pages/settings_page/about_sheet_view_model.h"

#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "features/auth/pages/agreement_type.h"
#include "features/settings/pages/settings_page/settings_home_texts.h"

namespace lanmere {

AboutSheetViewModel::AboutSheetViewModel(QObject *parent) : ViewModel(parent) {}

AboutSheetViewModel::~AboutSheetViewModel() = default;

void AboutSheetViewModel::attach(ProviderContainer &container)
{
    m_info.follow(container, aboutInfoProvider, this, [this] { Q_EMIT changed(); });
}

const DesktopAboutInfoState *AboutSheetViewModel::info() const
{
    // Null until the feed has a notifier; the getters treat that like a state that is still
    // loading.
    return m_info.get() ? &m_info->state() : nullptr;
}

QString AboutSheetViewModel::phase() const
{
    const DesktopAboutInfoState *state = info();
    // Loading is asked first, so a state that loads while it holds a value reads "loading",
    // although name() and versionLine() already use that value.
    if (!state || state->isLoading())
        return QStringLiteral("loading");
    return state->value ? QStringLiteral("known") : QStringLiteral("failed");
}

QString AboutSheetViewModel::name() const
{
    const DesktopAboutInfoState *state = info();
    // Default settings supply the fallback, so the product name is not spelled out a second time
    // here.
    return state && state->value ? state->value->settings.displayName() : SystemSettings().displayName();
}

QString AboutSheetViewModel::versionLine() const
{
    const DesktopAboutInfoState *state = info();
    if (!state || !state->value)
        return state && state->hasError ? QStringLiteral("版本未知") : QString();
    return settings_home::aboutVersionLine(state->value->packageInfo, state->value->settings);
}

QVariant AboutSheetViewModel::texts() const
{
    return QVariantMap{
        {QStringLiteral("loading"), QStringLiteral("加载中...")},
        {QStringLiteral("tagline"), QStringLiteral("一款简洁、快速、安全的即时通讯应用")},
        {QStringLiteral("rate"), QStringLiteral("评分")},
        {QStringLiteral("share"), QStringLiteral("分享")},
        {QStringLiteral("userAgreement"), QStringLiteral("用户协议")},
        {QStringLiteral("privacyPolicy"), QStringLiteral("隐私政策")},
    };
}

void AboutSheetViewModel::openUserAgreement()
{
    // Does nothing before the view model is attached, as there is no router to read yet.
    if (container())
        openAgreementPage(*container()->read(appRouterProvider), AgreementType::userAgreement);
}

void AboutSheetViewModel::openPrivacyPolicy()
{
    if (container())
        openAgreementPage(*container()->read(appRouterProvider), AgreementType::privacyPolicy);
}

} // namespace lanmere
