/*
 * Builds the sectioned contact list in stages: filterContacts narrows the contacts, groupContacts
 * files each under its contactSectionLetter and flattens the sections into rows, and
 * sectionLetters reads the headings back from those rows. The last stage compares neighbours only,
 * so it needs rows already grouped by section.
 */
#include "features/contacts/pages/contacts_page/contact_sections.h"

#include <map>

#include "core/utils/pinyin_index.h"

namespace lanmere {

namespace {

const QString kOtherSection = QStringLiteral("#");

bool isLatinLetter(QChar c)
{
    // ASCII letters only: a name starting with "É" is not matched here and ends up under "#".
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool contains(const std::optional<QString> &text, const QString &lowerQuery)
{
    // An absent text matches nothing. The query must already be lower-cased, since only the text
    // is converted here.
    return text && text->toLower().contains(lowerQuery);
}

} // namespace

QString contactSectionLetter(const QString &name, PinyinIndex &pinyin)
{
    if (name.isEmpty())
        return kOtherSection;
    const QChar first = name.front();
    if (isLatinLetter(first))
        return QString(first.toUpper());
    if (first.unicode() >= 0x4E00 && first.unicode() <= 0x9FA5) {
        const QString &initials = pinyin.entry(name).initials;
        // Initials that are empty or start with something other than a Latin letter fall through
        // to "#".
        if (!initials.isEmpty() && isLatinLetter(initials.front()))
            return QString(initials.front().toUpper());
    }
    return kOtherSection;
}

QList<ContactItem> filterContacts(const QList<ContactItem> &contacts, const QString &query)
{
    if (query.isEmpty())
        return contacts;
    const QString lowerQuery = query.toLower();
    QList<ContactItem> kept;
    for (const ContactItem &contact : contacts) {
        if (contact.name.toLower().contains(lowerQuery) || contains(contact.username, lowerQuery)
            || contains(contact.bio, lowerQuery))
            kept.append(contact);
    }
    return kept;
}

QList<ContactRow> groupContacts(const QList<ContactItem> &contacts, PinyinIndex &pinyin)
{
    // "#" sorts before the letters as text, so it gets a key after every letter.
    std::map<QString, QList<ContactRow>> sections;
    for (const ContactItem &contact : contacts) {
        const QString letter = contactSectionLetter(contact.name, pinyin);
        // The substitute key only orders the map; the row itself keeps "#" as its section.
        const QString key = letter == kOtherSection ? QStringLiteral("\uFFFF") : letter;
        sections[key].append({contact, letter, false});
    }
    QList<ContactRow> rows;
    rows.reserve(contacts.size());
    for (auto &[key, section] : sections) {
        // A section exists only because a row was appended to it, so last() has an element to
        // return.
        section.last().lastInSection = true;
        rows.append(std::move(section));
    }
    return rows;
}

QStringList sectionLetters(const QList<ContactRow> &rows)
{
    QStringList letters;
    for (const ContactRow &row : rows) {
        // Rows in sections A, A, B, # give A, B, #: a letter is added only where the section
        // changes.
        if (letters.isEmpty() || letters.constLast() != row.section)
            letters.append(row.section);
    }
    return letters;
}

} // namespace lanmere
