/*
 * Wraps SQLite's C calls so that a failing result becomes a StoreError and handles free
 * themselves. A Connection opens the database and registers three SQL functions, whose state it
 * shares with SQLite through plain pointers. Its query() builds a Statement, taking an idle
 * compiled one from the cache or compiling the text, and binds the parameters in order; step()
 * then moves through the rows and the column readers fetch values. When a Statement dies, it
 * offers its handle back to the cache.
 */
#include "core/services/storage/Sql.h"

#include "core/services/storage/DatabaseService.h"

#include <QHash>

#include <sqlite3.h>

namespace jorvex::sql {
namespace {

void checkResult(sqlite3* database, int result)
{
    // The message is the one for the handle's latest call, so a result has to be checked before
    // the next call on it.
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        throw StoreError(result, sqlite3_errmsg(database));
}

QString textOf(sqlite3_value* value)
{
    // The text is fetched before its length, since fetching may convert the value and change its
    // byte count. NULL gives an empty string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(value));
}

void contains(sqlite3_context* context, int, sqlite3_value** arguments)
{
    ++*static_cast<qint64*>(sqlite3_user_data(context));
    sqlite3_result_int(context, textOf(arguments[0]).contains(textOf(arguments[1]), Qt::CaseInsensitive));
}

void withoutNuls(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // NULL stays NULL here, where textOf() would turn it into an empty text.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto bytes = textOf(arguments[0]).replace(QChar(0), QChar(' ')).toUtf8();
    sqlite3_result_text64(context, bytes.constData(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void shows(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto& answer = *static_cast<const Connection::Shows*>(sqlite3_user_data(context));
    if (!answer)
        return sqlite3_result_int(context, 1);
    // An exception must not unwind through SQLite's C frames. It becomes an error of the running
    // statement, which step() throws as a StoreError.
    try {
        sqlite3_result_int(context, answer(sqlite3_value_int64(arguments[0]), textOf(arguments[1])));
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

} // namespace

/// The idle statements of one connection, one for each text, at most `limit` of them. A statement comes
/// back reset, so that it holds no read of the database open.
class StatementCache {
public:
    static constexpr qsizetype limit = 128;

    ~StatementCache()
    {
        for (auto* statement : std::as_const(idle_))
            sqlite3_finalize(statement);
    }

    // Taking removes the entry, so two live Statements never share a handle. Null when none is
    // idle.
    sqlite3_stmt* take(const QByteArray& text) { return idle_.take(text); }

    bool keep(const QByteArray& text, sqlite3_stmt* statement)
    {
        // On false the handle still belongs to the caller, who must finalise it.
        if (idle_.size() >= limit || idle_.contains(text))
            return false;
        sqlite3_reset(statement);
        // A reset alone keeps the old values, which a parameter left unbound in the next use would
        // see.
        sqlite3_clear_bindings(statement);
        idle_.insert(text, statement);
        return true;
    }

private:
    QHash<QByteArray, sqlite3_stmt*> idle_;
};

Statement::Statement(sqlite3* database, const QByteArray& text, std::shared_ptr<StatementCache> cache)
    : statement_(nullptr, sqlite3_finalize), cache_(cache), text_(text)
{
    if (cache) {
        if (auto* kept = cache->take(text)) {
            statement_.reset(kept);
            return;
        }
    }
    sqlite3_stmt* prepared = nullptr;
    checkResult(database, sqlite3_prepare_v2(database, text.constData(), -1, &prepared, nullptr));
    statement_.reset(prepared);
}

Statement::~Statement()
{
    // Released only once the cache has it; otherwise statement_ finalises it. The weak pointer
    // lets a Statement outlive its connection's cache, and a moved-from one has nothing to give.
    if (const auto cache = cache_.lock(); cache && statement_ && cache->keep(text_, statement_.get()))
        statement_.release();
}

void Statement::reset()
{
    sqlite3_reset(statement_.get());
    bound_ = 0;
}

void Statement::bind(const QString& text)
{
    if (text.isEmpty())
        return bind(std::nullopt);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone when this returns.
    const auto bytes = text.toUtf8();
    check(sqlite3_bind_text64(statement_.get(), ++bound_, bytes.constData(), bytes.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void Statement::bind(const QDateTime& time)
{
    bind(time.isValid() ? std::optional(time.toMSecsSinceEpoch()) : std::nullopt);
}

void Statement::bind(std::optional<qint64> number)
{
    // Counted for NULL too, so later values keep their places: binding "a", an empty text and 7
    // fills parameters 1, 2 and 3.
    ++bound_;
    check(number ? sqlite3_bind_int64(statement_.get(), bound_, *number)
                 : sqlite3_bind_null(statement_.get(), bound_));
}

void Statement::bind(const QStringList& texts)
{
    // Three texts need three placeholders in the SQL; an empty list fills none.
    for (const auto& text : texts)
        bind(text);
}

bool Statement::step()
{
    const int result = sqlite3_step(statement_.get());
    check(result);
    return result == SQLITE_ROW;
}

QString Statement::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement_.get(), column));
}

QDateTime Statement::time(int column) const
{
    const auto milliseconds = integer(column);
    return milliseconds ? QDateTime::fromMSecsSinceEpoch(*milliseconds) : QDateTime();
}

std::optional<qint64> Statement::integer(int column) const
{
    // Asked first because SQLite reads NULL as 0, which is also a valid number and, in time(), the
    // start of 1970.
    if (sqlite3_column_type(statement_.get(), column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(statement_.get(), column);
}

void Statement::check(int result) const
{
    checkResult(sqlite3_db_handle(statement_.get()), result);
}

Connection::Connection(const QString& file, std::chrono::milliseconds busyTimeout)
    : shows_(std::make_shared<Shows>()),
      database_(nullptr, sqlite3_close_v2),
      cache_(std::make_shared<StatementCache>())
{
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.toUtf8().constData(), &opened);
    // Owned before the check, because SQLite usually hands out a handle even when opening fails,
    // and it must still be closed.
    database_.reset(opened);
    checkResult(opened, result);
    sqlite3_busy_timeout(opened, int(busyTimeout.count()));
    checkResult(opened, sqlite3_create_function(opened, "contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                compared_.get(), contains, nullptr, nullptr));
    checkResult(opened, sqlite3_create_function(opened, "withoutNuls", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                nullptr, withoutNuls, nullptr, nullptr));
    // Not marked deterministic, unlike the other two: its answer changes with what showing()
    // installs.
    checkResult(opened, sqlite3_create_function(opened, "shows", 2, SQLITE_UTF8, shows_.get(), shows, nullptr,
                                                nullptr));
}

void Connection::transaction(const std::function<void()>& changes)
{
    // Takes the write lock at once, so waiting for another writer happens before any change has
    // run. It stands outside the try, as a failed BEGIN leaves nothing to roll back.
    execute("BEGIN IMMEDIATE");
    try {
        changes();
        execute("COMMIT");
    } catch (...) {
        // Unchecked: after some failures SQLite has rolled back already.
        sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace jorvex::sql
