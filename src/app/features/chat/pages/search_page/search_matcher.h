#pragma once

#include <QList>
#include <QString>

#include "core/state/provider.h"
#include "core/utils/pinyin_index.h"
#include "features/chat/providers/chat_provider.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

// Which chats and contacts a search query finds: lower-cased containment in the name, the
// name's pinyin and its initials, and for contacts also in the user name and the bio (never
// the remark or the phone). Lists keep their order; each gives at most `limit` matches.
class SearchMatcher
{
public:
    static constexpr int kSectionLimit = 5;

    explicit SearchMatcher(PinyinIndex &index) : m_index(index) {}

    QList<ChatItem> chats(const QList<ChatItem> &chats, const QString &query, int limit = kSectionLimit) const;
    QList<ContactItem> contacts(const QList<ContactItem> &contacts, const QString &query,
                                int limit = kSectionLimit) const;

private:
    bool nameMatches(const QString &name, const QString &lowerQuery) const;

    PinyinIndex &m_index;
};

// The application's one pinyin index, so a name read for one search page stays read for the
// next; kept for the container's life.
extern const Provider<PinyinIndex> pinyinIndexProvider;

} // namespace lanmere
