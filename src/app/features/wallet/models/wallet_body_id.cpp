/*
 * Extracts the identifying text from a message body without reading the rest of the record, so
 * other members may be missing or malformed in kind.
 */
#include "wallet_body_id.h"

#include <boost/json/value.hpp>

#include "core/utils/json/json_fields.h"
#include "core/utils/json/json_parse.h"

namespace lanmere {

std::optional<QString> walletBodyId(const QString &body)
{
    const std::optional<boost::json::value> parsed = json::parseText(body);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    // The result owns its text, so it outlives the temporary JsonFields.
    const std::optional<std::string> id = json::JsonFields(parsed->get_object()).optionalTextForm("id");
    if (!id)
        return std::nullopt;
    // Trimming comes before the empty test: " 42 " gives "42", while blanks alone give nothing.
    QString trimmed = QString::fromStdString(*id).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace lanmere
