#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

#include "core/utils/scheduler.h"

namespace lanmere {

// The public handle of a group or channel as it is typed: what the field keeps and what it
// says about it. Length and first letter answer at once; whether the handle is reserved
// answers 500 ms later, and only while the field still holds the text it looked at. The
// result only informs: saving neither waits for it nor depends on it.
class GroupHandleCheck final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 32;
    static constexpr int kMinLength = 5;
    static constexpr Scheduler::Duration kReservedDelay{500};

    explicit GroupHandleCheck(Scheduler &scheduler, QObject *parent = nullptr);

    // A pasted or typed text as the field keeps it: only A–Z, a–z, 0–9 and "_", at most 32.
    static QString filter(const QString &typed);
    // The built-in reserved words and those the deployment adds, in lower case.
    static const QSet<QString> &reservedWords();

    const QString &text() const { return m_text; }
    bool checking() const { return m_checking; }
    bool valid() const { return m_valid; }
    const std::optional<QString> &error() const { return m_error; }

    // The field's text without a check (the handle the chat already has).
    void load(const QString &text);
    // The field changed: the filtered text is kept and checked; true when it differs from
    // what was typed, so the field shows the kept text.
    bool edit(const QString &typed);

Q_SIGNALS:
    void changed();

private:
    void check();
    void settle(bool valid, std::optional<QString> error);

    SingleTimer m_reservedCheck;
    QString m_text;
    bool m_checking = false;
    bool m_valid = true;
    std::optional<QString> m_error;
};

} // namespace lanmere
