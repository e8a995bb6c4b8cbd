#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <unordered_map>

#include "core/state/provider.h"
#include "core/utils/simplified_chinese.h"

namespace lanmere {

// The pinyin of names, for search as the user types. Traditional characters are first made
// simplified; then each Chinese character becomes its syllable without tone marks, with
// nothing between syllables; anything else (Latin, digits, emoji, a character with no known
// syllable) stays as it is. A few words whose characters read differently there (surnames at
// the start of a name, place names) are read from a table first.
//
// Syllables are cached per character and results per distinct name, so a search keystroke
// costs containment checks, not conversions. Not thread-safe: one index per thread; readings
// worked out on another thread move over through read() and adopt().
class PinyinIndex
{
public:
    // The lower-cased forms a search compares a lower-cased query with.
    struct Entry
    {
        QString name;
        QString pinyin; // 张三 → "zhangsan"
        QString initials; // 张三 → "zs"
    };

    // `openccConfig` names the traditional-to-simplified configuration (tests pass a missing
    // one to see the fallback: names then reach the transliterator unconverted).
    explicit PinyinIndex(QByteArray openccConfig = QByteArrayLiteral("t2s.json"));
    ~PinyinIndex();
    PinyinIndex(const PinyinIndex &) = delete;
    PinyinIndex &operator=(const PinyinIndex &) = delete;

    // Computed on the first call for a name; the reference stays valid while the index lives.
    const Entry &entry(const QString &name);

    QString pinyin(const QString &name) { return entry(name).pinyin; }
    QString initials(const QString &name) { return entry(name).initials; }

    // The reading of `name`, worked out without keeping it (the syllables met are kept).
    Entry read(const QString &name);
    // Keeps a reading another index worked out; a name held already keeps its own.
    void adopt(const QString &name, Entry entry);
    bool contains(const QString &name) const { return m_entries.count(name) != 0; }

private:
    // The character's syllable; empty when it has none.
    const QString &syllableOf(char32_t han);

    // ICU's "Han-Latin; Latin-ASCII", opened on first use; without it no character has a
    // syllable.
    struct Latin;

    SimplifiedChinese m_simplified;
    std::unique_ptr<Latin> m_latin;
    // Node-based, so references handed out survive later insertions.
    std::unordered_map<QString, Entry> m_entries;
    QHash<char32_t, QString> m_syllables;
};

// The UI thread's index, shared by the screens that read names there (the contacts' letter
// sections), so a name is converted once per run. A worker keeps an index of its own.
extern const Provider<PinyinIndex> pinyinIndexProvider;

} // namespace lanmere
