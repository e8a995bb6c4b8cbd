#pragma once

#include <QChar>
#include <QString>

namespace lanmere {

// A pay password while it is being typed: at most six digits, in a buffer reserved once so
// typing never leaves a reallocated copy behind, overwritten whenever it is emptied and when
// it goes. It hands out only copies the caller overwrites.
class SecretDigits
{
public:
    static constexpr int kLength = 6;

    SecretDigits() { m_digits.reserve(kLength); }
    ~SecretDigits() { clear(); }
    SecretDigits(const SecretDigits &) = delete;
    SecretDigits &operator=(const SecretDigits &) = delete;

    int size() const { return int(m_digits.size()); }
    bool isFull() const { return size() >= kLength; }
    bool isEmpty() const { return m_digits.isEmpty(); }

    // False (nothing kept) when full or when `digit` is not 0 … 9.
    bool append(QChar digit)
    {
        if (isFull() || digit < u'0' || digit > u'9')
            return false;
        m_digits.append(digit);
        return true;
    }
    bool removeLast()
    {
        if (m_digits.isEmpty())
            return false;
        m_digits[m_digits.size() - 1] = QChar(u'\0');
        m_digits.chop(1);
        return true;
    }
    // Compares without handing either text out.
    bool sameAs(const SecretDigits &other) const { return m_digits == other.m_digits; }

    // The digits in a text of the caller's own, who overwrites it once used.
    QString copy() const { return QString(m_digits.constData(), m_digits.size()); }
    // The same, and this one is emptied.
    QString take()
    {
        QString out = copy();
        clear();
        return out;
    }
    void clear()
    {
        m_digits.fill(QChar(u'\0'));
        m_digits.truncate(0);
    }

private:
    QString m_digits;
};

} // namespace lanmere
