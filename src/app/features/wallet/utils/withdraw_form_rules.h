#pragma once

#include <QString>

#include <optional>

#include "features/wallet/models/withdraw_method_config.h"

namespace lanmere::withdraw_form_rules {

// A phone number keeps at most this many digits, whatever the field's own limit.
inline constexpr int kPhoneDigits = 11;

// What a payee field keeps of a typed text: its type's characters (ASCII digits for phone,
// number and bank card; digits, "X" and "x" for an ID card; anything for text), then at most
// the field's own length and, for a phone, 11.
QString keep(const FormFieldConfig &field, const QString &typed);

// The field's message on submitting, or nothing when it passes: "请输入" (a select field:
// "请选择") + the label when required and empty (spaces count as a value); the label +
// "格式不正确" when the value is not empty and the pattern finds no match anywhere in it. A
// pattern that does not compile is ignored; one that runs past the engine's match limit
// counts as no match, so a hostile pattern never freezes the page.
std::optional<QString> check(const FormFieldConfig &field, const QString &value);

} // namespace lanmere::withdraw_form_rules
