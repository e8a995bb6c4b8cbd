#include "core/i18n/language_translators.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtEndian>

#include <array>
#include <memory>
#include <vector>

namespace lanmere {

namespace {

constexpr qsizetype kQmMagicLength = 16;
constexpr quint8 kQmMessagesSection = 0x69;
constexpr quint32 kNullText = 0xffffffff;

// Record tags inside the messages section of a .qm file.
enum QmTag : quint8 {
    End = 1,
    SourceText16 = 2,
    Translation = 3,
    Context16 = 4,
    Obsolete1 = 5,
    SourceText = 6,
    Context = 7,
    Comment = 8,
};

// lrelease writes an empty translation as a null one, which QTranslator reads as "not
// translated", so the lookup would fall back to Simplified Chinese. Our tables hold no
// unfinished messages (lrelease drops them), so every message present has a text, and a null
// one is meant empty: give it length 0. Stops at anything it does not know, leaving the rest.
void markEmptyTranslations(QByteArray &qm)
{
    auto *data = reinterpret_cast<uchar *>(qm.data());
    const qsizetype size = qm.size();
    auto fits = [size](qsizetype at, qsizetype length) { return at >= 0 && length >= 0 && at + length <= size; };

    qsizetype at = kQmMagicLength;
    while (fits(at, 5)) {
        const quint8 section = data[at];
        const quint32 length = qFromBigEndian<quint32>(data + at + 1);
        at += 5;
        if (!fits(at, length))
            return;
        if (section == kQmMessagesSection) {
            qsizetype record = at;
            const qsizetype end = at + length;
            while (record < end) {
                const quint8 tag = data[record++];
                if (tag == End)
                    continue;
                if (tag == Obsolete1) {
                    record += 4;
                    continue;
                }
                if (tag != SourceText16 && tag != Translation && tag != Context16 && tag != SourceText
                    && tag != Context && tag != Comment)
                    return;
                if (record + 4 > end)
                    return;
                quint32 textLength = qFromBigEndian<quint32>(data + record);
                if (tag == Translation && textLength == kNullText) {
                    qToBigEndian<quint32>(0, data + record);
                    textLength = 0;
                }
                record += 4 + textLength;
            }
        }
        at += length;
    }
}

// A language's table with the bytes QTranslator reads from (it keeps no copy of its own).
class TableTranslator final : public QTranslator
{
public:
    explicit TableTranslator(AppLanguage language)
    {
        const QString path = QStringLiteral(":/i18n/app_%1.qm").arg(language.code());
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_qm = file.readAll();
        markEmptyTranslations(m_qm);
        if (m_qm.isEmpty() || !load(reinterpret_cast<const uchar *>(m_qm.constData()), int(m_qm.size())))
            qWarning("Localization: the table %s could not be read; its texts fall back", qPrintable(path));
    }

private:
    QByteArray m_qm;
};

TableTranslator &tableTranslator(AppLanguage language)
{
    static std::array<std::unique_ptr<TableTranslator>, 3> tables;
    std::unique_ptr<TableTranslator> &table = tables[language];
    if (!table)
        table = std::make_unique<TableTranslator>(language);
    return *table;
}

// Qt's own texts of its standard controls for a Chinese language; null for English (the
// controls' own texts) or when the translation files are not installed.
QTranslator *toolkitTranslator(AppLanguage language)
{
    if (language == AppLanguage::en)
        return nullptr;
    static std::array<std::unique_ptr<QTranslator>, 3> toolkits;
    static std::array<bool, 3> tried{};
    if (!tried[language]) {
        tried[language] = true;
        auto translator = std::make_unique<QTranslator>();
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (translator->load(QStringLiteral("qtbase_") + language.code(), folder))
            toolkits[language] = std::move(translator);
        else
            qWarning("Localization: Qt's %s translation is not installed in %s; standard controls stay in English",
                     qPrintable(language.code()), qPrintable(folder));
    }
    return toolkits[language].get();
}

} // namespace

const QTranslator &LanguageTranslators::table(AppLanguage language)
{
    return tableTranslator(language);
}

void LanguageTranslators::install(AppLanguage language)
{
    static std::vector<QTranslator *> installed;
    for (QTranslator *translator : installed)
        QCoreApplication::removeTranslator(translator);
    installed.clear();
    // Qt asks the last installed translator first.
    std::vector<QTranslator *> wanted{&tableTranslator(AppLanguage::zhCN), toolkitTranslator(language)};
    if (language != AppLanguage::zhCN)
        wanted.push_back(&tableTranslator(language));
    for (QTranslator *translator : wanted) {
        if (translator && QCoreApplication::installTranslator(translator))
            installed.push_back(translator);
    }
}

} // namespace lanmere
