#pragma once

#include <QDateTime>
#include <QScopeGuard>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// The little of SQLite that the store needs. Values reach a statement only as bound parameters, and every
// failure throws StoreError.
namespace jorvex::sql {

class StatementCache;

/// A prepared statement. One that a connection handed out goes back to it when done with, so that a text
/// that runs again is not compiled again: SQLite compiles every trigger that a write may fire.
class Statement {
public:
    Statement(sqlite3* database, const QByteArray& text, std::shared_ptr<StatementCache> cache = {});
    Statement(Statement&&) = default;
    Statement& operator=(Statement&&) = default;
    ~Statement();

    /// Starts over; the next bind() fills the first parameter.
    void reset();

    /// An empty text and an invalid time are stored as NULL.
    void bind(const QString& text);
    void bind(const QDateTime& time);
    void bind(std::optional<qint64> number);
    /// Each text in turn, as parameters of their own.
    void bind(const QStringList& texts);
    template <class Enum>
        requires std::is_enum_v<Enum>
    void bind(Enum member)
    {
        bind(qint64(member));
    }

    /// Runs until the next row, and tells whether there is one.
    bool step();

    QString text(int column) const;
    QDateTime time(int column) const;
    std::optional<qint64> integer(int column) const;

private:
    void check(int result) const;

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
    std::weak_ptr<StatementCache> cache_;
    QByteArray text_;
    int bound_ = 0;
};

/// An open database. Its statements can use contains(text, term), which ignores case in every script and
/// knows no wildcards, withoutNuls(text), which puts a space for each U+0000, and shows(type, content) (see
/// Shows).
class Connection {
public:
    /// Whether a message of that type and content shows what a statement looks for, where only the caller
    /// can tell: statements ask it as shows(type, content), which is true while none is given.
    using Shows = std::function<bool(qint64 type, const QString& content)>;

    Connection(const QString& file, std::chrono::milliseconds busyTimeout);

    Statement query(const QByteArray& text, const auto&... parameters)
    {
        Statement statement(database_.get(), text, cache_);
        (statement.bind(parameters), ...);
        return statement;
    }

    void execute(const QByteArray& text, const auto&... parameters) { query(text, parameters...).step(); }

    /// Keeps all of the changes, or none if they throw.
    void transaction(const std::function<void()>& changes);

    /// How many texts its statements have compared by contains(), which reads each into a QString.
    qint64 comparedTexts() const { return *compared_; }

    /// Runs `work` with `shows` answering shows(type, content).
    template <class Work>
    auto showing(Shows shows, Work work)
    {
        *shows_ = std::move(shows);
        const auto done = qScopeGuard([this] { *shows_ = {}; });
        return work();
    }

private:
    /// Where SQLite finds it: it stays put when the connection moves, and outlives the database.
    std::shared_ptr<Shows> shows_;
    std::shared_ptr<qint64> compared_ = std::make_shared<qint64>(0);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
    /// Goes before the database, finalising what it keeps.
    std::shared_ptr<StatementCache> cache_;
};

} // namespace jorvex::sql
