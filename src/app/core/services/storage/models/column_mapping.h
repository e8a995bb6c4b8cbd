#pragma once

// How a model struct maps onto its table: one descriptor per field (column name and member),
// from which the table's DDL, its insert statement and its row reader are all derived, so a
// column list and a bind order can never drift apart. Included only by the collection sources.

#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>

#include <QString>
#include <QStringList>

#include "core/services/storage/models/stored_enum.h"
#include "core/services/storage/sqlite_statement.h"
#include "core/utils/isar_utils.h"
#include "core/utils/timestamp.h"

namespace lanmere::storecolumns {

// Each codec: the column's SQL type, how a value is bound, and how a cell reads. A NULL cell
// of a required value (a row from before the column existed) reads as the value's documented
// fallback. Bound texts are not copied: the model must outlive the statement's run.
template <typename T, typename = void>
struct Codec;

// A present text is never stored as NULL, even when it is a null QString: absent and empty
// differ.
template <>
struct Codec<QString>
{
    static constexpr const char *sqlType = "TEXT";
    static void bind(SqliteStatement &s, int i, const QString &v) { s.bindText(i, v); }
    static QString read(const SqliteStatement &s, int i) { return s.textAt(i); }
};

template <>
struct Codec<std::int64_t>
{
    static constexpr const char *sqlType = "INTEGER";
    static void bind(SqliteStatement &s, int i, std::int64_t v) { s.bindInt64(i, v); }
    static std::int64_t read(const SqliteStatement &s, int i)
    {
        return s.isNull(i) ? std::numeric_limits<std::int64_t>::min() : s.int64At(i);
    }
};

template <>
struct Codec<bool>
{
    static constexpr const char *sqlType = "INTEGER";
    static void bind(SqliteStatement &s, int i, bool v) { s.bindInt64(i, v ? 1 : 0); }
    static bool read(const SqliteStatement &s, int i) { return !s.isNull(i) && s.int64At(i) != 0; }
};

// Microseconds since the epoch, UTC.
template <>
struct Codec<Timestamp>
{
    static constexpr const char *sqlType = "INTEGER";
    static void bind(SqliteStatement &s, int i, const Timestamp &v) { s.bindInt64(i, v.toUsSinceEpoch()); }
    static Timestamp read(const SqliteStatement &s, int i)
    {
        return s.isNull(i) ? Timestamp() : Timestamp::fromUsSinceEpoch(s.int64At(i));
    }
};

template <typename E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static constexpr const char *sqlType = "INTEGER";
    static void bind(SqliteStatement &s, int i, E v) { s.bindInt64(i, enumToByte(v)); }
    static E read(const SqliteStatement &s, int i)
    {
        return s.isNull(i) ? StoredEnumTraits<E>::fallback : enumFromByte<E>(s.int64At(i));
    }
};

template <typename T>
struct Codec<std::optional<T>>
{
    static constexpr const char *sqlType = Codec<T>::sqlType;
    static void bind(SqliteStatement &s, int i, const std::optional<T> &v)
    {
        if (v)
            Codec<T>::bind(s, i, *v);
        else
            s.bindNull(i);
    }
    static std::optional<T> read(const SqliteStatement &s, int i)
    {
        if (s.isNull(i))
            return std::nullopt;
        return Codec<T>::read(s, i);
    }
};

template <typename Model, typename T>
struct Field
{
    const char *name;
    T Model::*member;
};

template <typename Model, typename T>
constexpr Field<Model, T> field(const char *name, T Model::*member)
{
    return {name, member};
}

// The key column comes first; the fields follow in the order given.
template <typename Model, typename... T>
class Table
{
public:
    constexpr Table(const char *name, Field<Model, T>... fields)
        : m_name(name)
        , m_fields(fields...)
    {
    }

    QString name() const { return QString::fromLatin1(m_name); }

    QString createSql() const
    {
        QStringList columns{QStringLiteral("\"isarId\" INTEGER PRIMARY KEY NOT NULL")};
        std::apply([&](const auto &...f) { (columns.append(columnDefinition(f)), ...); }, m_fields);
        return QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(name(), columns.join(QStringLiteral(", ")));
    }

    QString insertSql() const
    {
        const QStringList columns = quotedColumns();
        QStringList marks;
        marks.fill(QStringLiteral("?"), columns.size());
        return QStringLiteral("INSERT OR REPLACE INTO \"%1\" (%2) VALUES (%3)")
            .arg(name(), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }

    // The select list that readRow expects.
    QString selectList() const { return quotedColumns().join(QStringLiteral(", ")); }

    void bindRow(SqliteStatement &statement, const Model &model) const
    {
        int position = 0;
        statement.bindInt64(position++, fastHash(model.id));
        std::apply([&](const auto &...f) { (bindField(statement, position++, model, f), ...); }, m_fields);
    }

    Model readRow(const SqliteStatement &statement) const
    {
        Model model;
        int position = 1; // after the key
        std::apply([&](const auto &...f) { (readField(statement, position++, model, f), ...); }, m_fields);
        return model;
    }

private:
    template <typename U>
    static QString columnDefinition(const Field<Model, U> &f)
    {
        return QStringLiteral("\"%1\" %2").arg(QLatin1String(f.name), QLatin1String(Codec<U>::sqlType));
    }

    template <typename U>
    static void bindField(SqliteStatement &statement, int position, const Model &model, const Field<Model, U> &f)
    {
        Codec<U>::bind(statement, position, model.*(f.member));
    }

    template <typename U>
    static void readField(const SqliteStatement &statement, int position, Model &model, const Field<Model, U> &f)
    {
        model.*(f.member) = Codec<U>::read(statement, position);
    }

    QStringList quotedColumns() const
    {
        QStringList columns{QStringLiteral("\"isarId\"")};
        std::apply([&](const auto &...f) { (columns.append(QStringLiteral("\"%1\"").arg(QLatin1String(f.name))), ...); },
                   m_fields);
        return columns;
    }

    const char *m_name;
    std::tuple<Field<Model, T>...> m_fields;
};

} // namespace lanmere::storecolumns
