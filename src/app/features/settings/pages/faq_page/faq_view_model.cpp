/*
 * Builds the list the help page shows: the catalog is generated with the current display name,
 * filtered by the query, kept in m_shown and announced with changed(). Two inputs lead to
 * refilter(): a settings update, through the feed set up in attach(), and a typed query, through
 * setQuery(). The getters convert that stored result and the translated texts into QML values on
 * each read. The copy actions write to the clipboard first and then confirm in the snack bar,
 * which is null until attach() has run.
 */
#include "features/settings/pages/faq_page/faq_view_model.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>

#include "core/platform/haptics.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"
#include "lanmere_build_config.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

const QString FaqViewModel::kLinkCopied = QStringLiteral("在线客服链接已复制，请粘贴到浏览器打开");

namespace {

QString supportAccount()
{
    return QString::fromUtf8(build::supportAccount);
}

} // namespace

FaqViewModel::FaqViewModel(QObject *parent) : ViewModel(parent) {}

FaqViewModel::~FaqViewModel() = default;

void FaqViewModel::attach(ProviderContainer &container)
{
    m_settings.follow(container, systemSettingsProvider, this, [this] { refilter(); });
    m_snackBar = container.read(appSnackBarProvider);
    // Fills m_shown right away, so the page has its questions even if the feed has not reported
    // anything yet.
    refilter();
}

void FaqViewModel::refilter()
{
    // The name is part of the answers, so the catalog is generated anew each time, and a search
    // matches the name currently shown.
    m_shown = faq_catalog::filtered(faq_catalog::categories(displayName()), m_query);
    Q_EMIT changed();
}

QString FaqViewModel::displayName() const
{
    // Until the notifier exists and holds settings, the product name of the build stands in.
    const SystemSettingsNotifier *settings = m_settings.get().get();
    if (settings && settings->state().settings)
        return settings->state().settings->displayName();
    return QString::fromUtf8(build::productName);
}

void FaqViewModel::setQuery(const QString &query)
{
    // Writing the same query back, as a two-way binding may do, ends here without a changed()
    // signal.
    if (query == m_query)
        return;
    m_query = query;
    refilter();
}

QVariantList FaqViewModel::categories() const
{
    QVariantList shown;
    for (const FAQCategory &category : m_shown) {
        QVariantList items;
        for (const FAQItem &item : category.items)
            items.append(QVariantMap{{QStringLiteral("question"), item.question}, {QStringLiteral("answer"), item.answer}});
        // The catalog colour is read as 0xAARRGGBB. The tint is the same colour with its alpha
        // replaced by 10 percent.
        QColor tint = QColor::fromRgba(category.color);
        tint.setAlphaF(0.1f);
        // countText counts the items left after filtering: three matches in a category of ten read
        // "3 个问题".
        shown.append(QVariantMap{{QStringLiteral("title"), category.title},
                                 {QStringLiteral("icon"), category.icon},
                                 {QStringLiteral("color"), QColor::fromRgba(category.color)},
                                 {QStringLiteral("tint"), tint},
                                 {QStringLiteral("countText"), QString::number(category.items.size()) + QStringLiteral(" 个问题")},
                                 {QStringLiteral("items"), items}});
    }
    return shown;
}

QVariant FaqViewModel::texts() const
{
    return trIds({"faq_title", "search_question", "no_questions_found", "contact_support_for_help", "contact_support",
                   "support_description", "online_support", "online_support_hint", "qq_support", "was_this_helpful",
                   "helpful", "not_helpful"});
}

QString FaqViewModel::supportAccountLine() const
{
    return QStringLiteral("QQ：") + supportAccount();
}

void FaqViewModel::sheetFeedback()
{
    Haptics::system().selectionClick();
}

void FaqViewModel::markHelpful()
{
    if (m_snackBar)
        m_snackBar->plain(trId("thank_you_feedback"));
}

void FaqViewModel::copyOnlineSupport()
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8(build::supportUrl));
    if (m_snackBar)
        m_snackBar->plain(kLinkCopied);
}

void FaqViewModel::copySupportAccount()
{
    QGuiApplication::clipboard()->setText(supportAccount());
    if (m_snackBar)
        m_snackBar->plain(QStringLiteral("QQ ") + supportAccount() + QStringLiteral(" 已复制到剪贴板"));
}

} // namespace lanmere
