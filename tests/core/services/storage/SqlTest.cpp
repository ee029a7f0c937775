#include "core/services/storage/Sql.h"
#include "core/services/storage/DatabaseService.h"
#include "support/Testing.h"

#include <QTemporaryDir>

namespace jorvex::sql {
namespace {

class Statements : public ::testing::Test {
protected:
    Statements()
    {
        database.execute("PRAGMA journal_mode = WAL");
        database.execute("CREATE TABLE Item (name TEXT PRIMARY KEY, size INTEGER)");
    }

    QStringList names(Connection& connection)
    {
        QStringList found;
        for (auto row = connection.query("SELECT name FROM Item ORDER BY name"); row.step();)
            found.append(row.text(0));
        return found;
    }

    QTemporaryDir folder;
    QString file = folder.filePath("store.sqlite");
    Connection database{file, std::chrono::milliseconds(1000)};
};

TEST_F(Statements, ATextThatRunsAgainTakesOnlyItsNewParameters)
{
    const QByteArray insert = "INSERT INTO Item (name, size) VALUES (?, ?)";
    database.execute(insert, QString("a"), std::optional<qint64>(1));
    database.execute(insert, QString("b"), std::optional<qint64>());
    // A failed run leaves nothing behind for the next one.
    EXPECT_THROW(database.execute(insert, QString("a"), std::optional<qint64>(3)), StoreError);
    database.execute(insert, QString("c"), std::optional<qint64>(3));

    QStringList rows;
    for (auto row = database.query("SELECT name, size FROM Item ORDER BY name"); row.step();)
        rows.append(row.text(0) + '=' + (row.integer(1) ? QString::number(*row.integer(1)) : "null"));
    EXPECT_EQ(rows, (QStringList{"a=1", "b=null", "c=3"}));

    // A parameter that this run leaves out is NULL, as in a statement compiled afresh.
    const QByteArray pair = "SELECT ?1, ?2";
    ASSERT_TRUE(database.query(pair, QString("x"), QString("y")).step());
    auto row = database.query(pair, QString("x"));
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.text(1), "");
    EXPECT_EQ(row.integer(1), std::nullopt);
}

TEST_F(Statements, AReadLeftHalfwayStartsAfreshAndSeesLaterWrites)
{
    database.execute("INSERT INTO Item (name) VALUES ('b'), ('d')");
    {
        auto row = database.query("SELECT name FROM Item ORDER BY name");
        ASSERT_TRUE(row.step());
        EXPECT_EQ(row.text(0), "b");
    }
    // Another connection writes while the statement waits to be used again; a read held open would keep
    // this one on the old snapshot.
    Connection other(file, std::chrono::milliseconds(1000));
    other.execute("INSERT INTO Item (name) VALUES ('a'), ('c')");
    EXPECT_EQ(names(database), (QStringList{"a", "b", "c", "d"}));
    other.execute("PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_EQ(names(other), names(database));
}

TEST_F(Statements, OneTextCanRunTwiceAtOnce)
{
    database.execute("INSERT INTO Item (name) VALUES ('a'), ('b')");
    const QByteArray text = "SELECT name FROM Item ORDER BY name";
    auto outer = database.query(text);
    QStringList pairs;
    while (outer.step()) {
        for (auto inner = database.query(text); inner.step();)
            pairs.append(outer.text(0) + inner.text(0));
    }
    EXPECT_EQ(pairs, (QStringList{"aa", "ab", "ba", "bb"}));
    // The table changes shape under the kept statements, which then compile again.
    database.execute("DROP TABLE Item");
    database.execute("CREATE TABLE Item (size INTEGER, name TEXT)");
    database.execute("INSERT INTO Item (name) VALUES ('z')");
    EXPECT_EQ(names(database), QStringList{"z"});
}

} // namespace
} // namespace jorvex::sql
