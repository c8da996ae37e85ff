// The SQL wrapper over a scripted engine: closed state, busy retries, failure lines, exceptions while a
// statement runs, transactions and the per-thread connections.

#include "jucecorvanelib/src/PresetBrowser/Database.h"
#include "jucecorvanelib/src/PresetBrowser/ScopedTransaction.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{
using Corvane::Testing::LogCapture;

// An engine that answers each call with the next scripted result, optionally with an error text, and
// records which connection and text each call received.
struct FakeEngine
{
    struct Answer
    {
        int result;
        const char* error = nullptr;
    };
    std::deque<Answer> script;
    std::vector<std::string> statements;
    std::vector<void*> connections;
    std::vector<std::string> freed;
    std::vector<int> checkpointModes;
    int sleeps = 0;
    bool throwOnCall = false;
    // A row handed to the reader on every call.
    std::vector<const char*> row;

    void InstallInto(Database& database, void* defaultConnection)
    {
        database.InstallEngine(
            [this](void* connection, const char* sql, RowReader reader, void* userData, char** error)
            {
                statements.emplace_back(sql);
                connections.push_back(connection);
                if (throwOnCall)
                    throw std::runtime_error("engine");
                if (reader != nullptr && !row.empty())
                {
                    std::vector<char*> columns;
                    for (const char* c : row)
                        columns.push_back(const_cast<char*>(c));
                    reader(userData, static_cast<int>(columns.size()), columns.data(), nullptr);
                }
                const Answer answer = script.empty() ? Answer{0} : script.front();
                if (!script.empty())
                    script.pop_front();
                if (answer.error != nullptr)
                    *error = strdup(answer.error);
                return answer.result;
            },
            [this](char* text)
            {
                freed.emplace_back(text);
                free(text);
            },
            [this](void*, const char* name, int mode, int* a, int* b)
            {
                EXPECT_EQ(name, nullptr);
                EXPECT_EQ(a, nullptr);
                EXPECT_EQ(b, nullptr);
                checkpointModes.push_back(mode);
                return 0;
            },
            nullptr, defaultConnection);
        database.SetSleepFunction(
            [this](std::chrono::nanoseconds delay)
            {
                EXPECT_EQ(delay, Database::kBusyRetryDelay);
                ++sleeps;
            });
    }
};

int ThrowingReader(void*, int, char**, char**)
{
    throw std::runtime_error("reader");
}

class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine.InstallInto(database, &defaultConnection);
        database.SetOpen(true);
        log.Clear();
    }

    int Failures() { return log.Count("[execute] query failed"); }

    int defaultConnection = 0;
    FakeEngine engine;
    Database database;
    LogCapture log;
};

TEST_F(DatabaseTest, ClosedWrapperAnswersDeadAndLogsNothing)
{
    database.SetOpen(false);
    log.Clear();
    EXPECT_EQ(database.execute("SELECT 1"), Database::kResultNotOpen);
    EXPECT_EQ(database.execute("SELECT ?", SqlValues{std::int64_t{1}}), 57005);
    database.Checkpoint(0);
    EXPECT_TRUE(engine.statements.empty());
    EXPECT_TRUE(engine.checkpointModes.empty());
    EXPECT_TRUE(log.Lines().empty());
    // Nothing begins on a closed catalogue, so no guard commits a transaction that never began.
    EXPECT_FALSE(database.BeginTransaction(1));
    EXPECT_FALSE(database.CommitTransaction());
}

TEST_F(DatabaseTest, BusyEngineIsRetriedThreeTimesThenReported)
{
    struct Case
    {
        std::vector<int> answers;
        int result;
        int calls;
        int sleeps;
        int failureLines;
    };
    const Case cases[] = {
        {{5, 5, 5, 5}, 5, 4, 3, 1}, {{5, 5, 5, 5, 0}, 5, 4, 3, 1}, // a fifth try never happens
        {{5, 0}, 0, 2, 1, 0},       {{5, 5, 5, 0}, 0, 4, 3, 0},    {{1}, 1, 1, 0, 1}, // only busy is retried
        {{0}, 0, 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        engine = FakeEngine();
        engine.InstallInto(database, &defaultConnection);
        for (int answer : c.answers)
            engine.script.push_back({answer});
        log.Clear();
        EXPECT_EQ(database.execute("UPDATE Packs SET name = 'x'"), c.result);
        EXPECT_EQ(engine.statements.size(), static_cast<std::size_t>(c.calls));
        EXPECT_EQ(engine.sleeps, c.sleeps);
        EXPECT_EQ(Failures(), c.failureLines);
    }
    engine.script = {{5}, {5}, {5}, {5}};
    log.Clear();
    database.execute("UPDATE Packs SET name = 'x'");
    EXPECT_EQ(
        log.Count(
            "[execute] query failed with error code 5 (Unknown sqlite error): UPDATE Packs SET name = 'x'"),
        1);
    // The statement itself is logged before each run.
    EXPECT_EQ(log.Count("[execute] UPDATE Packs"), 1);
}

TEST_F(DatabaseTest, ErrorTextIsReportedAndReleasedOnce)
{
    engine.script = {{1, "no such table: Nowhere"}};
    EXPECT_EQ(database.execute("SELECT * FROM Nowhere"), 1);
    EXPECT_EQ(
        log.Count("[execute] query failed with error code 1 (no such table: Nowhere): SELECT * FROM Nowhere"),
        1);
    EXPECT_EQ(engine.freed, std::vector<std::string>{"no such table: Nowhere"});

    // The error texts of busy tries are released before the next try, not lost.
    engine.freed.clear();
    engine.script = {{5, "locked"}, {5, "locked"}, {0}};
    EXPECT_EQ(database.execute("SELECT 1"), 0);
    EXPECT_EQ(engine.freed.size(), 2u);

    // Without an error text the free callable is not called.
    engine.freed.clear();
    engine.script = {{19}};
    EXPECT_EQ(database.execute("INSERT"), 19);
    EXPECT_TRUE(engine.freed.empty());
}

TEST_F(DatabaseTest, ExceptionWhileAStatementRunsBecomesAFailureCode)
{
    engine.row = {"a"};
    EXPECT_EQ(database.execute("SELECT name FROM Packs", &ThrowingReader, nullptr), 1);
    EXPECT_EQ(log.Count("[execute] PREVIOUS CMD THROW"), 1);
    EXPECT_EQ(Failures(), 1);

    // Thrown during the busy retries: reported as busy.
    log.Clear();
    engine.row.clear();
    engine.script = {{5}};
    database.SetSleepFunction([this](std::chrono::nanoseconds) { engine.throwOnCall = true; });
    EXPECT_EQ(database.execute("SELECT 1"), 5);
    EXPECT_EQ(log.Count("[execute] PREVIOUS CMD THROW"), 1);

    // No exec callable at all.
    Database bare;
    bare.SetOpen(true);
    EXPECT_EQ(bare.execute("SELECT 1"), 1);
}

TEST_F(DatabaseTest, BoundStatementsTakeTheSameRoad)
{
    Database bound;
    std::vector<SqlValues> received;
    int calls = 0;
    bound.InstallEngine(
        nullptr, nullptr, nullptr,
        [&](void*, const char*, const SqlValues& values, RowReader, void*, char**)
        {
            received.push_back(values);
            return ++calls < 3 ? 5 : 0;
        },
        &defaultConnection);
    int sleeps = 0;
    bound.SetSleepFunction([&](std::chrono::nanoseconds) { ++sleeps; });
    bound.SetOpen(true);
    log.Clear();
    EXPECT_EQ(bound.execute("UPDATE Packs SET name = ? WHERE key_id = ?",
                            {std::string("O'Brien"), std::int64_t{4}}),
              0);
    EXPECT_EQ(sleeps, 2);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2], (SqlValues{std::string("O'Brien"), std::int64_t{4}}));
    // The log shows the placeholders, never the values.
    EXPECT_EQ(log.Count("[execute] UPDATE Packs SET name = ? WHERE key_id = ?"), 1);
    EXPECT_EQ(log.Count("O'Brien"), 0);
}

TEST_F(DatabaseTest, SecondTransactionOnAConnectionIsRefused)
{
    {
        ScopedTransaction outer(database, true);
        EXPECT_TRUE(outer.IsActive());
        {
            ScopedTransaction inner(database, true);
            EXPECT_FALSE(inner.IsActive());
            EXPECT_EQ(log.Count("ScopedTransaction: could not begin a transaction on this connection."), 1);
        }
        // The inner guard neither committed nor rolled back.
        EXPECT_EQ(engine.statements, (std::vector<std::string>{"BEGIN IMMEDIATE"}));
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(engine.statements, (std::vector<std::string>{"BEGIN IMMEDIATE", "COMMIT"}));
    // Committed: the connection may begin again.
    EXPECT_TRUE(database.BeginTransaction(0));
    EXPECT_EQ(engine.statements.back(), "BEGIN");
}

TEST_F(DatabaseTest, GuardRollsBackWhenCommitFailsOrScopeIsLeft)
{
    struct Case
    {
        std::deque<FakeEngine::Answer> answers; // BEGIN, COMMIT
        bool commit;
        std::vector<std::string> statements;
    };
    const Case cases[] = {
        {{{0}, {19}}, true, {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"}},
        {{{0}}, false, {"BEGIN IMMEDIATE", "ROLLBACK"}},
        {{{0}, {0}}, true, {"BEGIN IMMEDIATE", "COMMIT"}},
        // A BEGIN that fails leaves the guard inactive: nothing to commit or roll back.
        {{{1}}, true, {"BEGIN IMMEDIATE"}},
    };
    for (const auto& c : cases)
    {
        engine.statements.clear();
        engine.script = c.answers;
        {
            ScopedTransaction guard(database, true);
            if (c.commit)
                guard.Commit();
        }
        EXPECT_EQ(engine.statements, c.statements);
        // Whatever happened, the connection is free again.
        engine.script.clear();
        EXPECT_TRUE(database.BeginTransaction(1));
        database.RollbackTransaction();
    }
}

TEST_F(DatabaseTest, CommitAndBeginKeepsTheConnectionInside)
{
    ASSERT_TRUE(database.BeginTransaction(1));
    database.CommitAndBeginTransaction(1);
    EXPECT_FALSE(database.BeginTransaction(1));
    EXPECT_TRUE(database.CommitTransaction());
    EXPECT_EQ(engine.statements,
              (std::vector<std::string>{"BEGIN IMMEDIATE", "COMMIT", "BEGIN IMMEDIATE", "COMMIT"}));
}

TEST_F(DatabaseTest, ThreadsUseTheirOwnConnectionOnceRegistered)
{
    int own = 0;
    std::thread worker(
        [&]
        {
            database.RegisterThreadConnection(&own);
            database.execute("SELECT 1");
            // A transaction on the worker's connection does not block the default connection.
            EXPECT_TRUE(database.BeginTransaction(1));
            database.Checkpoint(3);
        });
    worker.join();
    database.execute("SELECT 2");
    EXPECT_TRUE(database.BeginTransaction(1));
    ASSERT_EQ(engine.connections.size(), 4u);
    EXPECT_EQ(engine.connections[0], &own);
    EXPECT_EQ(engine.connections[2], static_cast<void*>(&defaultConnection));
    EXPECT_EQ(engine.checkpointModes, std::vector<int>{3});

    database.UnregisterThreadConnection(&own);
    std::thread later([&] { database.execute("SELECT 3"); });
    later.join();
    EXPECT_EQ(engine.connections.back(), static_cast<void*>(&defaultConnection));
}

TEST(DatabaseTextTest, EscapeQuotesDoublesEachQuote)
{
    const std::pair<std::string, std::string> cases[] = {
        {"it's", "it''s"}, {"''", "''''"}, {"", ""}, {"plain", "plain"}, {"'", "''"}, {"a'b'c", "a''b''c"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(Database::EscapeQuotes(text.data(), text.size()), escaped) << text;
    // The length counts, not a terminating NUL.
    const std::string withNul("a\0'b", 4);
    EXPECT_EQ(Database::EscapeQuotes(withNul.data(), withNul.size()), std::string("a\0''b", 5));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
