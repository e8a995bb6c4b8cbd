#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"

namespace lanmere {

// The index bar beside the contact list: a column of 16 px letter cells. A pointer position is
// measured from the top of the first letter's cell, so the letter under the pointer is the one
// chosen. A drag chooses each new letter once (letterSelected, then letterChanged) and holds
// the last one while the pointer leaves the column, until it ends (dragEnd). A tap chooses its
// letter and, 500 ms later while the bar lives, ends (dragEnd): each tap's own delay, so a
// second quick tap does not hold the first one's end back.
class AlphabetIndexBarModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList letters READ letters WRITE setLetters NOTIFY lettersChanged)
    // The letter under an ongoing drag (drawn on the accent colour); empty otherwise.
    Q_PROPERTY(QString activeLetter READ activeLetter NOTIFY activeLetterChanged)
    Q_PROPERTY(double cellSize READ cellSize CONSTANT)
public:
    static constexpr double kCellSize = 16;
    static constexpr Scheduler::Duration kTapHold{500};

    explicit AlphabetIndexBarModel(QObject *parent = nullptr);
    ~AlphabetIndexBarModel() override;

    const QStringList &letters() const { return m_letters; }
    void setLetters(const QStringList &letters);
    const QString &activeLetter() const { return m_activeLetter; }
    double cellSize() const { return kCellSize; }

    Q_INVOKABLE void tap(double y);
    Q_INVOKABLE void drag(double y);
    Q_INVOKABLE void endDrag();

Q_SIGNALS:
    void lettersChanged();
    void activeLetterChanged();
    void letterSelected(const QString &letter);
    void letterChanged(const QString &letter);
    void dragEnd();

protected:
    void attach(ProviderContainer &container) override;

private:
    // The letter of the cell at `y`; empty above the first and below the last.
    QString letterAt(double y) const;

    QStringList m_letters;
    QString m_activeLetter;
    Scheduler *m_scheduler = nullptr;
};

} // namespace lanmere
