/*
 * Turns a pointer height into a letter and reports it by signals. tap and drag both go through
 * letterAt and do nothing when it finds no cell. Only a drag keeps state, in m_activeLetter, which
 * endDrag clears; a tap leaves that field alone and needs the scheduler taken in attach for its
 * delayed end.
 */
#include "features/contacts/pages/contacts_page/alphabet_index_bar_model.h"

#include <QPointer>

#include <cmath>

#include "core/state/provider_container.h"

namespace lanmere {

AlphabetIndexBarModel::AlphabetIndexBarModel(QObject *parent) : ViewModel(parent) {}

AlphabetIndexBarModel::~AlphabetIndexBarModel() = default;

void AlphabetIndexBarModel::attach(ProviderContainer &container)
{
    m_scheduler = &container.scheduler();
}

void AlphabetIndexBarModel::setLetters(const QStringList &letters)
{
    if (letters == m_letters)
        return;
    m_letters = letters;
    Q_EMIT lettersChanged();
}

QString AlphabetIndexBarModel::letterAt(double y) const
{
    // y = 40 gives floor(2.5) = 2, the third letter. floor also takes y = -1 to -1, where
    // truncation would give 0 and pick the first letter.
    const double index = std::floor(y / kCellSize);
    // Checked while still a double: converting NaN or an out-of-range value to an integer is
    // undefined behaviour.
    if (!std::isfinite(index) || index < 0 || index >= m_letters.size())
        return {};
    return m_letters.at(qsizetype(index));
}

void AlphabetIndexBarModel::tap(double y)
{
    const QString letter = letterAt(y);
    if (letter.isEmpty())
        return;
    Q_EMIT letterSelected(letter);
    Q_EMIT letterChanged(letter);
    if (!m_scheduler)
        return;
    // The scheduled call can outlive the model, so it holds a QPointer, which reads as null once
    // the model is destroyed.
    m_scheduler->schedule(kTapHold, [self = QPointer(this)] {
        if (self)
            Q_EMIT self->dragEnd();
    });
}

void AlphabetIndexBarModel::drag(double y)
{
    const QString letter = letterAt(y);
    if (letter.isEmpty() || letter == m_activeLetter)
        return;
    m_activeLetter = letter;
    Q_EMIT activeLetterChanged();
    Q_EMIT letterSelected(letter);
    Q_EMIT letterChanged(letter);
}

void AlphabetIndexBarModel::endDrag()
{
    if (!m_activeLetter.isEmpty()) {
        m_activeLetter.clear();
        Q_EMIT activeLetterChanged();
    }
    Q_EMIT dragEnd();
}

} // namespace lanmere
