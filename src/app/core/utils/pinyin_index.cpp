/*
 * Turns a name into the lower-cased forms a search compares: the name, its pinyin and its
 * initials. entry() looks in the per-name cache and calls read() on a miss; read() converts the
 * text to simplified characters, then walks it from left to right, trying the word table at each
 * position before asking syllableOf() for a single character. syllableOf() keeps a cache of its
 * own, filled through an ICU transliterator. Even read() writes to that cache, so it can no more
 * be shared between threads than entry().
 */
#include "core/utils/pinyin_index.h"

#include <QList>
#include <QStringList>

#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace lanmere {

namespace {

// Words whose characters read otherwise than on their own. A surname is read so only at the
// start of a name (曾伟 is zeng wei, 未曾 is wei ceng).
struct WordReading
{
    QString word;
    QStringList syllables;
    bool atStartOnly = false;
};

// The table is built on the first call and then stays unchanged, so wordAt() may hand out pointers
// into it.
const QList<WordReading> &wordReadings()
{
    static const QList<WordReading> table = [] {
        struct Row
        {
            const char16_t *word;
            const char *syllables;
            bool atStartOnly;
        };
        static constexpr Row rows[] = {
            // compound surnames first: the longest word at a position wins
            {u"单于", "chan yu", true}, {u"尉迟", "yu chi", true}, {u"万俟", "mo qi", true},
            {u"曾", "zeng", true}, {u"单", "shan", true}, {u"解", "xie", true}, {u"仇", "qiu", true},
            {u"区", "ou", true}, {u"朴", "piao", true}, {u"查", "zha", true}, {u"盖", "ge", true},
            {u"缪", "miao", true}, {u"翟", "zhai", true}, {u"乐", "yue", true}, {u"覃", "qin", true},
            {u"种", "chong", true}, {u"长孙", "zhang sun", true},
            {u"重庆", "chong qing", false}, {u"银行", "yin hang", false}, {u"长沙", "chang sha", false},
            {u"长城", "chang cheng", false}, {u"厦门", "xia men", false}, {u"蚌埠", "beng bu", false},
            {u"六安", "lu an", false}, {u"音乐", "yin yue", false}, {u"会计", "kuai ji", false},
        };
        QList<WordReading> readings;
        for (const Row &row : rows)
            readings.append({QString::fromUtf16(row.word), QString::fromLatin1(row.syllables).split(u' '),
                             row.atStartOnly});
        return readings;
    }();
    return table;
}

// Returns the first matching row in table order, so a longer word must stand before its own
// prefix: with 单 ahead of 单于, "chan yu" could never be found.
const WordReading *wordAt(const QString &text, qsizetype position)
{
    const QStringView rest = QStringView(text).mid(position);
    for (const WordReading &reading : wordReadings()) {
        if ((!reading.atStartOnly || position == 0) && rest.startsWith(reading.word))
            return &reading;
    }
    return nullptr;
}

bool isSyllable(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'a' || c > u'z')
            return false;
    }
    return true;
}

} // namespace

struct PinyinIndex::Latin
{
    Latin()
    {
        UErrorCode status = U_ZERO_ERROR;
        transliterator.reset(
            icu::Transliterator::createInstance(icu::UnicodeString(u"Han-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            transliterator.reset();
    }

    std::unique_ptr<icu::Transliterator> transliterator;
};

const Provider<PinyinIndex> pinyinIndexProvider("pinyinIndex",
                                                 [](ProviderContainer &) { return std::make_shared<PinyinIndex>(); });

PinyinIndex::PinyinIndex(QByteArray openccConfig) : m_simplified(std::move(openccConfig)) {}

// Defined here, where Latin is complete; unique_ptr could not delete it from the header.
PinyinIndex::~PinyinIndex() = default;

const PinyinIndex::Entry &PinyinIndex::entry(const QString &name)
{
    auto found = m_entries.find(name);
    if (found == m_entries.end())
        found = m_entries.emplace(name, read(name)).first;
    return found->second;
}

void PinyinIndex::adopt(const QString &name, Entry entry)
{
    m_entries.try_emplace(name, std::move(entry));
}

PinyinIndex::Entry PinyinIndex::read(const QString &name)
{
    Entry entry;
    entry.name = name.toLower();

    bool hasHan = false;
    // A high surrogate counts as possible Han, because one QChar cannot show the script of a
    // character outside the basic plane; an emoji merely takes the longer path.
    for (qsizetype i = 0; i < name.size() && !hasHan; ++i)
        hasHan = name.at(i).isHighSurrogate() || name.at(i).script() == QChar::Script_Han;
    if (!hasHan) {
        entry.pinyin = entry.name;
        entry.initials = entry.name;
        return entry;
    }

    // The table's words are written in simplified characters, so the conversion has to come before
    // the lookup.
    const QString text = m_simplified.convert(name);
    QString pinyin;
    QString initials;
    pinyin.reserve(text.size() * 4);
    initials.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // 曾伟 takes "zeng" from the table at 0 and "wei" from syllableOf() at 1, giving "zengwei"
        // and "zw".
        if (const WordReading *reading = wordAt(text, i)) {
            for (const QString &syllable : reading->syllables) {
                pinyin += syllable;
                initials += syllable.front();
            }
            i += reading->word.size();
            continue;
        }
        const QChar unit = text.at(i);
        // A surrogate without its partner is passed on alone as one unit, so the loop still moves
        // forward.
        const bool pair = unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(unit, text.at(i + 1)) : char32_t(unit.unicode());
        const QStringView character = QStringView(text).mid(i, pair ? 2 : 1);
        i += character.size();
        if (QChar::script(code) == QChar::Script_Han) {
            // The reference points into the hash and holds only until the next insertion, so it is
            // used up before another call.
            const QString &syllable = syllableOf(code);
            if (!syllable.isEmpty()) {
                pinyin += syllable;
                initials += syllable.front();
                continue;
            }
        }
        pinyin += character;
        initials += character;
    }
    entry.pinyin = pinyin.toLower();
    entry.initials = initials.toLower();
    return entry;
}

// An empty result is cached too, so a character without a syllable is not transliterated again.
const QString &PinyinIndex::syllableOf(char32_t han)
{
    auto found = m_syllables.constFind(han);
    if (found != m_syllables.constEnd())
        return *found;

    QString syllable;
    // Created once even when ICU fails: the null transliterator inside is kept, and opening is not
    // tried again.
    if (!m_latin)
        m_latin = std::make_unique<Latin>();
    if (icu::Transliterator *latin = m_latin->transliterator.get()) {
        icu::UnicodeString text(static_cast<UChar32>(han));
        latin->transliterate(text);
        // The ICU buffer need not end in a null, hence the explicit length.
        syllable = QString::fromUtf16(reinterpret_cast<const char16_t *>(text.getBuffer()), text.length())
                       .toLower()
                       .remove(u' ');
        // Returned unchanged (or as anything but letters): no syllable known.
        if (!isSyllable(syllable))
            syllable.clear();
    }
    return *m_syllables.insert(han, syllable);
}

} // namespace lanmere
