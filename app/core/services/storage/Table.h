#pragma once

#include "core/services/storage/Sql.h"

#include <QByteArrayList>

namespace jorvex::sql {

/// How one member of a record is stored.
template <class Record>
struct Column {
    template <class Value>
    Column(const char* name, Value Record::* member)
        : name(name),
          type(std::is_same_v<Value, QString> ? "TEXT" : "INTEGER"),
          write([member](const Record& record, Statement& statement) { statement.bind(record.*member); }),
          read([member](Record& record, const Statement& row, int column) {
              if constexpr (std::is_same_v<Value, QString>)
                  record.*member = row.text(column);
              else if constexpr (std::is_same_v<Value, QDateTime>)
                  record.*member = row.time(column);
              else if constexpr (std::is_integral_v<Value>)
                  record.*member = row.integer(column).value_or(0);
              else
                  record.*member = row.integer(column);
          })
    {
    }

    /// A stored index beyond the enumeration's `last` member reads as its first.
    template <class Enum>
    Column(const char* name, Enum Record::* member, Enum last)
        : name(name),
          type("INTEGER"),
          write([member](const Record& record, Statement& statement) { statement.bind(record.*member); }),
          read([member, last](Record& record, const Statement& row, int column) {
              const auto index = row.integer(column).value_or(0);
              record.*member = Enum(index >= 0 && index <= qint64(last) ? index : 0);
          })
    {
    }

    QByteArray name;
    QByteArray type;
    std::function<void(const Record&, Statement&)> write;
    std::function<void(Record&, const Statement&, int column)> read;
};

/// Maps records to the rows of one table, keyed by the first column.
template <class Record>
class Table {
public:
    /// Each index is a comma-separated list of columns.
    Table(QByteArray name, std::vector<Column<Record>> columns, QByteArrayList indexes)
        : name_(std::move(name)), columns_(std::move(columns)), indexes_(std::move(indexes))
    {
        QByteArrayList names;
        for (const auto& column : columns_)
            names.append(column.name);
        names_ = names.join(", ");
    }

    /// Creates what the database lacks, such as the columns that a later version added.
    void prepare(Connection& database) const
    {
        database.execute("CREATE TABLE IF NOT EXISTS " + name_ + " (" + columns_.front().name +
                         " TEXT PRIMARY KEY)");
        QByteArrayList present;
        for (auto row = database.query("SELECT name FROM pragma_table_info(?)", QString(name_)); row.step();)
            present.append(row.text(0).toUtf8());
        for (const auto& column : columns_) {
            if (!present.contains(column.name))
                database.execute("ALTER TABLE " + name_ + " ADD COLUMN " + column.name + ' ' + column.type);
        }
        for (const auto& index : indexes_) {
            database.execute("CREATE INDEX IF NOT EXISTS " + name_ + '_' +
                             QByteArray(index).replace(", ", "_") + " ON " + name_ + " (" + index + ')');
        }
    }

    /// The records that the clauses after FROM choose.
    QList<Record> select(Connection& database, const QByteArray& clauses, const auto&... parameters) const
    {
        return selectFrom(database, name_, clauses, parameters...);
    }

    /// The same from a join that `from` names, in which this table's columns are known by their own names.
    QList<Record> selectFrom(Connection& database, const QByteArray& from, const QByteArray& clauses,
                             const auto&... parameters) const
    {
        QList<Record> records;
        auto row = database.query("SELECT " + names_ + " FROM " + from + ' ' + clauses, parameters...);
        while (row.step()) {
            auto& record = records.emplace_back();
            for (int position = 0; const auto& column : columns_)
                column.read(record, row, position++);
        }
        return records;
    }

    /// Stores each record in place of the one with its key.
    void put(Connection& database, const QList<Record>& records) const
    {
        const auto placeholders = QByteArrayList(qsizetype(columns_.size()), "?").join(", ");
        auto insert =
            database.query("REPLACE INTO " + name_ + " (" + names_ + ") VALUES (" + placeholders + ')');
        for (const auto& record : records) {
            insert.reset();
            for (const auto& column : columns_)
                column.write(record, insert);
            insert.step();
        }
    }

    /// Deletes the records that the clauses choose; without any, all.
    void remove(Connection& database, const QByteArray& clauses = {}, const auto&... parameters) const
    {
        database.execute("DELETE FROM " + name_ + ' ' + clauses, parameters...);
    }

private:
    QByteArray name_;
    std::vector<Column<Record>> columns_;
    QByteArrayList indexes_;
    QByteArray names_;
};

} // namespace jorvex::sql
