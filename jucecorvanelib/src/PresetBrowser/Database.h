#pragma once

// The single door between the preset catalogue and its SQL engine: runs one SQL text at a time on the
// calling thread's connection, hands the rows to a row reader, retries while the engine is busy and
// turns failures into logged result codes. The engine is reached only through the callables its owner
// installs (SqliteCatalogue); the wrapper opens nothing by itself.

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// Called once per result row on the thread that runs the statement; every column arrives as text, an
// SQL NULL as a null pointer. Returns 0 to go on.
using RowReader = int (*)(void* userData, int columnCount, char** columnTexts, char** columnNames);

// A value bound to one placeholder ("?") of a statement.
using SqlValue = std::variant<std::int64_t, std::string>;
using SqlValues = std::vector<SqlValue>;

class Database
{
public:
    using ExecFunction =
        std::function<int(void* connection, const char* sql, RowReader reader, void* userData, char** error)>;
    using FreeFunction = std::function<void(char* text)>;
    using CheckpointFunction =
        std::function<int(void* connection, const char* databaseName, int mode, int* logFrames, int* done)>;
    // Runs the statements of the text with the values bound to their placeholders in order.
    using BoundExecFunction = std::function<int(void* connection, const char* sql, const SqlValues& values,
                                                RowReader reader, void* userData, char** error)>;
    using SleepFunction = std::function<void(std::chrono::nanoseconds)>;

    static constexpr int kResultOk = 0;
    static constexpr int kResultBusy = 5;
    static constexpr int kResultNotOpen = 57005;
    static constexpr int kBusyRetries = 3;
    static constexpr std::chrono::nanoseconds kBusyRetryDelay{50'000'000};
    // Placeholders per statement: SQLite's smallest default limit, so a multi-row insert is split
    // into statements of at most this many bound values.
    static constexpr std::size_t kMaxBoundValues = 999;

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The engine's result code: 0 success, 5 busy after the retries, 57005 when not open, 1 (or 5
    // during the retries) when an exception interrupted the statement.
    int execute(const std::string& sql, RowReader reader = nullptr, void* userData = nullptr);
    // The same with the values bound to the placeholders of the text.
    int execute(const std::string& sql, const SqlValues& values, RowReader reader = nullptr,
                void* userData = nullptr);

    bool IsOpen() const { return mIsOpen.load(std::memory_order_acquire); }

    // The text with every single quote doubled, for use inside a single-quoted SQL literal.
    static std::string EscapeQuotes(const char* text, std::size_t length);

    // Kind 1 begins with "BEGIN IMMEDIATE", any other kind with "BEGIN". False when the connection is
    // already inside a transaction begun here, or when the BEGIN fails.
    bool BeginTransaction(int kind);
    bool CommitTransaction();
    void CommitAndBeginTransaction(int kind);
    void RollbackTransaction();
    void Checkpoint(std::uint8_t mode);

    // Owner side. The callables and the default connection are installed while the wrapper is closed;
    // SetOpen(true) then lets statements through.
    void InstallEngine(ExecFunction exec, FreeFunction release, CheckpointFunction checkpoint,
                       BoundExecFunction boundExec, void* defaultConnection);
    void SetOpen(bool open) { mIsOpen.store(open, std::memory_order_release); }
    // The calling thread works on this connection instead of the default one.
    void RegisterThreadConnection(void* connection);
    // Forgets a connection registered for a thread (and any transaction recorded on it).
    void UnregisterThreadConnection(void* connection);
    // Replaces the sleep between busy retries (tests count the sleeps instead of waiting).
    void SetSleepFunction(SleepFunction sleep);

private:
    using Invoke = std::function<int(void* connection, char** error)>;

    int Run(const std::string& sql, const Invoke& invoke);
    void* ConnectionOfThisThread();

    ExecFunction mExecFunction;
    FreeFunction mFreeFunction;
    CheckpointFunction mCheckpointFunction;
    BoundExecFunction mBoundExecFunction;
    SleepFunction mSleepFunction;
    void* mDefaultConnection = nullptr;
    std::mutex mConnectionsMutex;
    std::unordered_map<pthread_t, void*> mThreadConnections;
    std::atomic<bool> mIsOpen{false};
    std::mutex mTransactionsMutex;
    std::unordered_map<void*, bool> mConnectionsInTransaction;
};

} // namespace Corvane::JuceCorvaneLib
