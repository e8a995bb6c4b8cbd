#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace lanmere::testing {

// Finds, in C++ sources, the objects g++ 12 destroys twice: an aggregate built in place in
// the full-expression of a co_await. Those are closures of lambdas that capture by value and
// structs without constructors holding a member with a destructor (tst_coroutine_temporaries
// shows which shapes are affected). Objects made by constructors, named locals and lambdas
// that capture only `this` or references pass.
//
// A text scan, not a compiler: it learns the project's structs and enums from the sources it
// is given (learn() every file before scan()), and counts a type it does not know as having
// a destructor.
class CoroutineShapeScanner
{
public:
    struct Finding
    {
        int line = 0; // 1-based
        QString what;
    };

    void learn(const QString &source);
    QList<Finding> scan(const QString &source) const;

    // Comments, string and character literals and preprocessor lines turned into spaces;
    // line breaks and offsets stay.
    static QString codeOnly(const QString &source);

private:
    struct Aggregate
    {
        QStringList memberTypes;
    };

    bool hasDestructor(const QString &type, int depth = 0) const;
    bool isAggregateWithDestructor(const QString &name) const;

    QHash<QString, Aggregate> m_aggregates; // by unqualified name
    QSet<QString> m_withConstructors;        // structs and classes that are not aggregates
    QSet<QString> m_enums;
    QHash<QString, QString> m_aliases;
};

} // namespace lanmere::testing
