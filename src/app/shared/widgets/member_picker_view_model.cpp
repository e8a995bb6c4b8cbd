/*
 * Holds the state behind one showing of a member picker and turns it into list rows and a single
 * answer. Changes of query and selection both end in refresh(), which rebuilds the rows from the
 * fixed candidates; a selected member hidden by the query stays selected. The buttons and the
 * closing of the sheet meet in finish(), where the first call wins and completes the one-shot that
 * result() awaits.
 */
#include "shared/widgets/member_picker_view_model.h"

#include <algorithm>
#include <utility>

namespace lanmere {

namespace {

QString firstOf(const QString &first, const QString &second)
{
    return first.isEmpty() ? second : first;
}

} // namespace

MemberPickerViewModel::MemberPickerViewModel(QList<ChatMember> candidates, Texts texts, QObject *parent)
    : QObject(parent),
      m_candidates(std::move(candidates)),
      m_texts(std::move(texts)),
      m_rows([](const MemberPickerRow &row) { return row.member.userId; },
             {
                 {"userId", [](const MemberPickerRow &row) { return QVariant(row.member.userId); }},
                 {"title",
                  [](const MemberPickerRow &row) { return QVariant(firstOf(row.member.displayName(), row.member.userId)); }},
                 {"subtitle",
                  [](const MemberPickerRow &row) { return QVariant(firstOf(row.member.username, row.member.userId)); }},
                 {"avatar", [](const MemberPickerRow &row) { return QVariant(row.member.avatar); }},
                 {"avatarName", [](const MemberPickerRow &row) { return QVariant(row.member.displayName()); }},
                 {"premiumType",
                  [](const MemberPickerRow &row) { return QVariant(row.member.premiumType.value_or(QString())); }},
                 {"picked", [](const MemberPickerRow &row) { return QVariant(row.selected); }},
             },
             this),
      m_answer(OneShot<std::optional<QStringList>>::create())
{
    // The query is still empty, so the list starts with all candidates.
    refresh();
}

// This also runs after finish() has answered, so the one-shot has to accept a second complete().
MemberPickerViewModel::~MemberPickerViewModel()
{
    // Whoever awaits resumes here, and must not touch the picker any more.
    m_answer->complete(std::nullopt);
}

QList<ChatMember> MemberPickerViewModel::candidatesOf(const QList<ChatMember> &members, const QString &ownUuid)
{
    QList<ChatMember> candidates;
    for (const ChatMember &member : members) {
        // Rows and selection are told apart by user id, so a member without one could not be
        // picked.
        if (!member.userId.isEmpty() && member.userId != ownUuid)
            candidates.append(member);
    }
    return candidates;
}

bool MemberPickerViewModel::matches(const ChatMember &member, const QString &query)
{
    const QString wanted = query.trimmed();
    if (wanted.isEmpty())
        return true;
    // One hit is enough: " AN " is trimmed and finds "Joanna" by any of the three texts.
    for (const QString &text : {member.displayName(), member.username, member.userId}) {
        if (text.contains(wanted, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void MemberPickerViewModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    // Kept untrimmed, as typed: going from "an" to "an " signals a change but matches the same
    // rows.
    m_query = query;
    Q_EMIT queryChanged();
    refresh();
}

QString MemberPickerViewModel::availableText() const
{
    return QStringLiteral("可选 ") + QString::number(m_candidates.size()) + QStringLiteral(" 人");
}

QString MemberPickerViewModel::confirmText() const
{
    if (!m_texts.countOnConfirm)
        return m_texts.confirm;
    return m_texts.confirm + QLatin1Char('(') + QString::number(m_selected.size()) + QLatin1Char(')');
}

QString MemberPickerViewModel::selectedText() const
{
    return QStringLiteral("已选 ") + QString::number(m_selected.size()) + QStringLiteral(" 人");
}

void MemberPickerViewModel::toggle(const QString &userId)
{
    setSelected(userId, !m_selected.contains(userId));
}

void MemberPickerViewModel::setSelected(const QString &userId, bool selected)
{
    // Stopping on an unchanged value keeps an id from entering the selection twice, and after the
    // answer the selection is frozen.
    if (isFinished() || selected == m_selected.contains(userId))
        return;
    const bool candidate = std::any_of(m_candidates.cbegin(), m_candidates.cend(),
                                       [&userId](const ChatMember &member) { return member.userId == userId; });
    if (!candidate)
        return;
    if (selected)
        m_selected.append(userId);
    else
        m_selected.removeAll(userId);
    Q_EMIT selectionChanged();
    refresh();
}

void MemberPickerViewModel::refresh()
{
    // noMatch() reads the row model, so the old value must be taken before setItems() replaces the
    // rows. rowsChanged then tells only of a switch between some rows and none.
    const bool hadNoMatch = noMatch();
    QList<MemberPickerRow> shown;
    for (const ChatMember &member : std::as_const(m_candidates)) {
        if (matches(member, m_query))
            shown.append({member, m_selected.contains(member.userId)});
    }
    m_rows.setItems(std::move(shown));
    if (noMatch() != hadNoMatch)
        Q_EMIT rowsChanged();
}

void MemberPickerViewModel::finish(std::optional<QStringList> answer)
{
    // The flag is set before the signal goes out, so a sheet that calls dismiss() while closing
    // returns here and cannot replace the button's answer.
    if (std::exchange(m_finished, true))
        return;
    // Told first, so the sheet is closing before the asker goes on.
    Q_EMIT finished();
    m_answer->complete(std::move(answer));
}

QCoro::Task<std::optional<QStringList>> MemberPickerViewModel::result()
{
    // The coroutine keeps its own share of the one-shot, which therefore outlives a picker
    // destroyed during the wait.
    const std::shared_ptr<OneShot<std::optional<QStringList>>> answer = m_answer;
    co_return co_await *answer;
}

} // namespace lanmere
