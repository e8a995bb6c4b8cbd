/*
 * Holds the report form and sends it. The setters validate or shorten what QML writes. submit()
 * needs the service that attach() fetches and does nothing before that. The submitting flag lets
 * one report through at a time, and the reply either closes the page with true or leaves the form
 * filled in.
 */
#include "features/chat/pages/user_profile_page/report_page/report_view_model.h"

#include "core/services/api/report_service.h"
#include "core/state/provider_container.h"
#include "features/wallet/utils/grapheme_limit.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

// The server answers a second report of the same content with HTTP 400.
constexpr qint64 kAlreadyReported = 400;

// The two known codes get a fixed text whatever the server wrote; any other failure shows the
// server's own message.
QString failureText(const ApiResponse<> &reply)
{
    if (reply.code() == kAlreadyReported)
        return QStringLiteral("您已举报过该内容，请等待处理");
    if (reply.code() == -1)
        return QStringLiteral("提交失败，请重试");
    return reply.message();
}

struct Reason
{
    const char *id;
    const char *title;
    const char *glyph;
};

// Also the list of ids that setSelectedReason accepts. Ids and glyphs must stay ASCII, as they are
// read as Latin-1; titles are read as UTF-8.
constexpr Reason kReasons[] = {
    {"spam", "垃圾信息", "mail_outline"},
    {"fake", "虚假信息/诈骗", "warning_outline"},
    {"violence", "暴力或危险内容", "report_outline"},
    {"porn", "色情内容", "block"},
    {"harassment", "骚扰或欺凌", "person_off"},
    {"copyright", "侵犯版权", "copyright"},
    {"other", "其他", "more_horiz"},
};

bool isReason(const QString &id)
{
    for (const Reason &reason : kReasons) {
        if (id == QLatin1String(reason.id))
            return true;
    }
    return false;
}

} // namespace

ReportViewModel::ReportViewModel(QObject *parent) : ViewModel(parent) {}

ReportViewModel::~ReportViewModel() = default;

void ReportViewModel::setTargetId(const QString &targetId)
{
    if (m_targetId == targetId)
        return;
    m_targetId = targetId;
    Q_EMIT inputsChanged();
}

void ReportViewModel::setTargetType(const QString &targetType)
{
    if (m_targetType == targetType)
        return;
    m_targetType = targetType;
    Q_EMIT inputsChanged();
}

QVariantList ReportViewModel::reasons()
{
    QVariantList out;
    for (const Reason &reason : kReasons)
        out.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(reason.id)},
                               {QStringLiteral("title"), QString::fromUtf8(reason.title)},
                               {QStringLiteral("glyph"), QString::fromLatin1(reason.glyph)}});
    return out;
}

// An id outside kReasons is ignored and the earlier choice stays, so a choice can be changed but
// not cleared.
void ReportViewModel::setSelectedReason(const QString &reason)
{
    if (m_selectedReason == reason || !isReason(reason))
        return;
    m_selectedReason = reason;
    Q_EMIT selectionChanged();
}

void ReportViewModel::setDescription(const QString &description)
{
    setField(m_description, description, keepGraphemes(description, kDescriptionMaxLength),
             &ReportViewModel::descriptionChanged);
}

// Counts in the same unit that setDescription cuts by, so the number shown cannot pass the limit
// through a different way of counting.
QString ReportViewModel::counter() const
{
    return QString::number(countGraphemes(m_description)) + QStringLiteral("/") + QString::number(kDescriptionMaxLength);
}

void ReportViewModel::attach(ProviderContainer &container)
{
    m_reports = container.read(reportServiceProvider);
}

void ReportViewModel::setSubmitting(bool submitting)
{
    if (m_submitting == submitting)
        return;
    m_submitting = submitting;
    Q_EMIT submittingChanged();
}

void ReportViewModel::submit()
{
    if (!m_reports || m_submitting)
        return;
    // Captured by the reply below, so the bar is still at hand after close(true).
    const std::shared_ptr<AppSnackBar> bars = container()->read(appSnackBarProvider);
    if (m_selectedReason.isEmpty()) {
        bars->plain(QStringLiteral("请选择举报原因"));
        return;
    }
    setSubmitting(true);
    // Trimmed only for sending; the field keeps its spaces if the report is refused.
    run(m_reports->submit(m_targetId, m_targetType, m_selectedReason, m_description.trimmed()),
        [this, bars](ApiResponse<> reply) {
            // Lowered before the outcome is looked at, so a refused report can be submitted again.
            setSubmitting(false);
            if (!reply.isSuccess()) {
                bars->plain(failureText(reply));
                return;
            }
            close(true);
            // Shown over the screen the page leaves for.
            bars->plain(QStringLiteral("举报已提交，我们会尽快处理"));
        });
}

} // namespace lanmere
