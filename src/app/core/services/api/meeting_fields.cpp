/*
 * Reads texts, flags and counts leniently for the meeting records, answering with a fallback where
 * a value is unusable.
 */
#include "core/services/api/meeting_fields.h"

#include "core/services/api/record_fields.h"
#include "core/services/rtc/rtc_credentials.h"

namespace lanmere::meeting_fields {

QString text(const json::JsonFields &fields, std::string_view key, const char *fallback)
{
    return records::qText(fields.textForm(key, fallback));
}

std::optional<QString> optionalText(const json::JsonFields &fields, std::string_view key)
{
    return records::qText(fields.optionalTextForm(key));
}

bool trueOrOne(const json::JsonFields &fields, std::string_view key)
{
    // An absent value has no text form and compares unequal to "1", so it reads as false.
    return fields.isTrue(key) || fields.optionalTextForm(key) == "1";
}

qint64 integer(const json::JsonFields &fields, std::string_view key, qint64 fallback)
{
    // "12" gives 12; a value that is no integer in either form gives the fallback.
    return readIntegerOrNumericText(fields.value(key)).value_or(fallback);
}

} // namespace lanmere::meeting_fields
