#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/chat_member.h"
#include "core/services/api/one_shot.h"
#include "core/state/diff_list_model.h"

namespace lanmere {

// One candidate as the picker's list shows it.
struct MemberPickerRow
{
    ChatMember member;
    bool selected = false;

    friend bool operator==(const MemberPickerRow &, const MemberPickerRow &) = default;
};

// One showing of the member-picker sheet (MemberPickerSheet): candidates found by a query,
// a selection kept in the order it was made, and the answer its buttons give. The screen
// that asks makes one per showing, awaits result() and then lets it go.
//
// Answers: "取消" and a sheet closed any other way give nothing; "跳过" gives an empty
// list; the third button (its text is the caller's, with the count when asked) gives the selected ids in selection order.
class MemberPickerViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that asks for members")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY selectionChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Roles: userId, title, subtitle, avatar, avatarName, premiumType, picked.
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY rowsChanged)
    Q_PROPERTY(QString availableText READ availableText CONSTANT)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
public:
    struct Texts
    {
        QString title;
        QString subtitle;
        QString confirm;
        // The third button says how many are selected: confirm + "(" + count + ")".
        bool countOnConfirm = false;
    };

    MemberPickerViewModel(QList<ChatMember> candidates, Texts texts, QObject *parent = nullptr);
    // An answer still awaited is nothing.
    ~MemberPickerViewModel() override;

    // The members offered: those with a user id, other than the signed-in user.
    static QList<ChatMember> candidatesOf(const QList<ChatMember> &members, const QString &ownUuid);
    // Whether the member's display name (nickname, else username), username or user id
    // holds the query, trimmed, ignoring case; an empty query matches everyone.
    static bool matches(const ChatMember &member, const QString &query);

    const QString &title() const { return m_texts.title; }
    const QString &subtitle() const { return m_texts.subtitle; }
    QString confirmText() const;
    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    QAbstractItemModel *rows() { return &m_rows; }
    bool noMatch() const { return m_rows.rowCount() == 0; }
    // "可选 " + every candidate, matching or not + " 人".
    QString availableText() const;
    // "已选 " + the selected + " 人".
    QString selectedText() const;
    const QStringList &selectedIds() const { return m_selected; }

    // The row's tap.
    Q_INVOKABLE void toggle(const QString &userId);
    // The check box's new value.
    Q_INVOKABLE void setSelected(const QString &userId, bool selected);
    Q_INVOKABLE void cancel() { finish(std::nullopt); }
    Q_INVOKABLE void skip() { finish(QStringList()); }
    Q_INVOKABLE void confirm() { finish(m_selected); }
    // The sheet closed: nothing, unless a button answered first.
    Q_INVOKABLE void dismiss() { finish(std::nullopt); }

    bool isFinished() const { return m_finished; }
    QCoro::Task<std::optional<QStringList>> result();

Q_SIGNALS:
    void queryChanged();
    void rowsChanged();
    void selectionChanged();
    // An answer was given: the sheet closes.
    void finished();

private:
    void refresh();
    void finish(std::optional<QStringList> answer);

    QList<ChatMember> m_candidates;
    Texts m_texts;
    QString m_query;
    QStringList m_selected;
    bool m_finished = false;
    DiffListModel<MemberPickerRow> m_rows;
    std::shared_ptr<OneShot<std::optional<QStringList>>> m_answer;
};

} // namespace lanmere
