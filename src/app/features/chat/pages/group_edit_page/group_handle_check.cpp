/*
 * Keeps the handle field's text and its verdict. edit() filters the input and check() settles the
 * simple rules at once, while the reserved-word lookup waits on a timer; settle() is where every
 * check ends. Each new check cancels the timer first, so one lookup at most is pending.
 */
#include "features/chat/pages/group_edit_page/group_handle_check.h"

#include "lanmere_build_config.h"
#include "shared/utils/handle_text.h"

namespace lanmere {

namespace {

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

GroupHandleCheck::GroupHandleCheck(Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_reservedCheck(scheduler)
{
}

QString GroupHandleCheck::filter(const QString &typed)
{
    return keepHandleCharacters(typed, kMaxLength);
}

const QSet<QString> &GroupHandleCheck::reservedWords()
{
    // Built on the first call and kept from then on. An added list of " Staff,,news" yields
    // "staff" and "news": empty parts are skipped and the rest trimmed and lowered.
    static const QSet<QString> words = [] {
        QSet<QString> all{QStringLiteral("admin"), QStringLiteral("test"), QStringLiteral("official")};
        const QStringList added = QString::fromUtf8(build::reservedHandles).split(u',', Qt::SkipEmptyParts);
        for (const QString &word : added) {
            if (!word.trimmed().isEmpty())
                all.insert(word.trimmed().toLower());
        }
        return all;
    }();
    return words;
}

void GroupHandleCheck::load(const QString &text)
{
    // Drops a lookup still pending for the earlier text, which this load replaces.
    m_reservedCheck.cancel();
    m_text = filter(text);
    m_checking = false;
    m_valid = true;
    m_error.reset();
    Q_EMIT changed();
}

bool GroupHandleCheck::edit(const QString &typed)
{
    const QString kept = filter(typed);
    // The kept text did not change, as when "garden!" is typed over "garden". No new check runs,
    // but changed() makes the field drop the refused character.
    if (kept == m_text) {
        if (typed != kept)
            Q_EMIT changed();
        return typed != kept;
    }
    m_text = kept;
    check();
    return typed != kept;
}

void GroupHandleCheck::check()
{
    m_reservedCheck.cancel();
    if (m_text.isEmpty())
        return settle(true, std::nullopt);
    if (m_text.size() < kMinLength)
        return settle(false, QStringLiteral("用户名至少需要 5 个字符"));
    if (!isLetter(m_text.front()))
        return settle(false, QStringLiteral("用户名必须以字母开头"));
    m_checking = true;
    m_error.reset();
    Q_EMIT changed();
    const QString checked = m_text;
    m_reservedCheck.start(kReservedDelay, [this, checked] {
        // A later edit cancels this check; the text is compared as well, so a stale answer
        // can never mark the field.
        if (checked != m_text)
            return;
        // The words are held in lower case, so "Admin" is found as "admin".
        const bool reserved = reservedWords().contains(checked.toLower());
        settle(!reserved, reserved ? std::optional<QString>(QStringLiteral("此用户名已被占用")) : std::nullopt);
    });
}

void GroupHandleCheck::settle(bool valid, std::optional<QString> error)
{
    m_checking = false;
    m_valid = valid;
    m_error = std::move(error);
    Q_EMIT changed();
}

} // namespace lanmere
