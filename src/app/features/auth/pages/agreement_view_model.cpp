/*
 * Loads one of two legal texts and exposes it to the page. attach() stores the client and starts
 * the first load; load() picks the path from the type and numbers its request, and the reply
 * handler passes the outcome of the latest request to finish(), which sets the flags and signals
 * the page. Setting the type does not fetch, so it has to be set before the load.
 */
#include "agreement_view_model.h"


#include <boost/json/value.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

const QString AgreementViewModel::kNetworkError = QStringLiteral("网络错误，请稍后重试");

namespace {

struct AgreementText
{
    QString title;
    QString content;
};

// Both fields are optional texts; anything else there makes the reply unreadable.
std::optional<AgreementText> readAgreement(const boost::json::value &data)
{
    // ok() is asked after both reads, so one test covers both fields; an absent text becomes an
    // empty string.
    json::JsonFields fields(data);
    const std::optional<std::string> title = fields.optionalText("title");
    const std::optional<std::string> content = fields.optionalText("content");
    if (!fields.ok())
        return std::nullopt;
    return AgreementText{QString::fromStdString(title.value_or(std::string())),
                         QString::fromStdString(content.value_or(std::string()))};
}

} // namespace

AgreementViewModel::AgreementViewModel(QObject *parent) : ViewModel(parent)
{
    // Busy from construction, so the state already reads as loading before attach() starts the
    // first request.
    setBusy(true);
}

AgreementViewModel::~AgreementViewModel() = default;

void AgreementViewModel::attach(ProviderContainer &container)
{
    m_client = container.read(apiClientProvider);
    load();
}

void AgreementViewModel::setType(int type)
{
    // Any number but privacyPolicy's falls back to the user agreement, so 7 gives the same as 0.
    const AgreementType chosen = type == int(AgreementType::privacyPolicy) ? AgreementType::privacyPolicy
                                                                          : AgreementType::userAgreement;
    if (chosen == m_type)
        return;
    m_type = chosen;
    Q_EMIT typeChanged();
    // title() may fall back to a name that depends on the type, so it can change here too.
    Q_EMIT changed();
}

QString AgreementViewModel::title() const
{
    if (!m_title.isEmpty())
        return m_title;
    return m_type == AgreementType::privacyPolicy ? QStringLiteral("隐私政策") : QStringLiteral("用户协议");
}

void AgreementViewModel::load()
{
    if (!m_client)
        return;
    // The earlier title and content stay until a readable reply replaces them.
    m_failed = false;
    setBusy(true);
    setError(QString());
    Q_EMIT changed();
    const ApiPath path = m_type == AgreementType::privacyPolicy ? ApiPath("/app/privacy-policy")
                                                                : ApiPath("/app/user-agreement");
    // A retry right after a failure must reach the server, not the 300 ms repeat guard; only
    // the latest load's answer is shown.
    const int generation = ++m_generation;
    // If load() runs twice, the replies carry 1 and 2; the first finds m_generation at 2 and
    // leaves the state, busy included, to the second.
    run(m_client->get(path, {}, GetThrottle::WaitOut), [this, generation](ApiResponse<> response) {
        if (generation != m_generation)
            return;
        if (!response.isSuccess() || !response.data() || response.data()->is_null()) {
            finish(true, response.message());
            return;
        }
        const std::optional<AgreementText> text = readAgreement(*response.data());
        if (!text) {
            finish(true, kNetworkError);
            return;
        }
        m_title = text->title;
        m_content = text->content;
        finish(false);
    });
}

void AgreementViewModel::finish(bool failed, QString error)
{
    m_failed = failed;
    setBusy(false);
    setError(error);
    Q_EMIT changed();
}

} // namespace lanmere
