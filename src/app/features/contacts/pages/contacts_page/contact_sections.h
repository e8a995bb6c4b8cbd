#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "features/contacts/providers/contact_item.h"

namespace lanmere {

class PinyinIndex;

// The section a name files under, by its first UTF-16 unit: a Latin letter upper-cased; a
// Chinese character of U+4E00..U+9FA5 by the first letter of the name's pinyin initials (so
// with the surnames the search reads specially: 曾伟 under "Z"); "#" for anything else, an
// empty name included.
QString contactSectionLetter(const QString &name, PinyinIndex &pinyin);

// The contacts whose name, username or bio contains the query, case aside; the query is taken
// as typed (a blank is a blank); remark and phone are not searched. An empty query keeps all.
QList<ContactItem> filterContacts(const QList<ContactItem> &contacts, const QString &query);

// One contact row of the grouped list.
struct ContactRow
{
    ContactItem contact;
    QString section;
    bool lastInSection = false; // no divider below it
};

// The contacts by section: sections in ascending order with "#" last, the list's own order
// inside each section.
QList<ContactRow> groupContacts(const QList<ContactItem> &contacts, PinyinIndex &pinyin);

// The sections of grouped rows, in their order.
QStringList sectionLetters(const QList<ContactRow> &rows);

} // namespace lanmere
