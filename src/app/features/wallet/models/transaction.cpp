/*
 * Reads one ledger entry from JSON; some keys are read only for their checks and their results
 * dropped.
 */
#include "transaction.h"

#include "core/services/api/record_fields.h"
#include "features/wallet/models/wallet_fields.h"

namespace lanmere {

namespace {

// Holds no data: it exists so that optionalRecord has a reader to run over the nested object's
// members.
struct RelatedUser
{
    static RelatedUser read(json::JsonFields &f)
    {
        f.optionalTextView("id");
        f.optionalTextView("nickname");
        f.optionalTextView("avatar");
        return {};
    }
};

} // namespace

Transaction Transaction::read(json::JsonFields &f)
{
    Transaction entry;
    entry.id = f.integer("id", 0);
    entry.type = transactionTypeFromString(f.textView("type"));
    entry.amount = wallet_fields::money(f, "amount");
    entry.remark = records::qText(f.optionalTextView("remark"));
    entry.createdAt = wallet_fields::time(f, "created_at");
    // These three reads look idle but keep the body strict; removing one would stop its key from
    // being checked.
    wallet_fields::optionalMoney(f, "balance_after");
    f.optionalTextView("related_id");
    f.optionalRecord("related_user", &RelatedUser::read);
    return entry;
}

std::optional<Transaction> Transaction::fromJson(const boost::json::value &json)
{
    return records::readWhole<Transaction>(json);
}

} // namespace lanmere
