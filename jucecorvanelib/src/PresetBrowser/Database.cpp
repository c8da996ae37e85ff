#include "jucecorvanelib/src/PresetBrowser/Database.h"

#include "logging/Log.h"

#include <iterator>
#include <thread>
#include <utility>

namespace Corvane::JuceCorvaneLib
{
namespace
{
constexpr const char* kCategory = "database";
constexpr int kResultThrown = 1;
} // namespace

Database::Database()
    : mSleepFunction([](std::chrono::nanoseconds delay) { std::this_thread::sleep_for(delay); })
{
}

Database::~Database() = default;

int Database::execute(const std::string& sql, RowReader reader, void* userData)
{
    return Run(sql, [&](void* connection, char** error)
               { return mExecFunction(connection, sql.c_str(), reader, userData, error); });
}

int Database::execute(const std::string& sql, const SqlValues& values, RowReader reader, void* userData)
{
    return Run(sql, [&](void* connection, char** error)
               { return mBoundExecFunction(connection, sql.c_str(), values, reader, userData, error); });
}

int Database::Run(const std::string& sql, const Invoke& invoke)
{
    if (!IsOpen())
        return kResultNotOpen;
    WriteLog(kCategory, ELogLevel::Notice, "[execute] ", sql);

    char* error = nullptr;
    int result = kResultOk;
    int retries = 0;
    try
    {
        result = invoke(ConnectionOfThisThread(), &error);
        while (result == kResultBusy && retries < kBusyRetries)
        {
            // An error text of a busy try would be overwritten (and lost) by the next try.
            if (error != nullptr)
            {
                mFreeFunction(error);
                error = nullptr;
            }
            ++retries;
            mSleepFunction(kBusyRetryDelay);
            result = invoke(ConnectionOfThisThread(), &error);
        }
    }
    catch (...)
    {
        WriteLog(kCategory, ELogLevel::Notice, "[execute] PREVIOUS CMD THROW");
        result = retries == 0 ? kResultThrown : kResultBusy;
    }
    if (result == kResultOk)
        return kResultOk;

    std::string message = "Unknown sqlite error";
    if (error != nullptr)
    {
        message = error;
        mFreeFunction(error);
    }
    WriteLog(kCategory, ELogLevel::Error, "[execute] query failed with error code ", result, " (", message,
             "): ", sql);
    return result;
}

void* Database::ConnectionOfThisThread()
{
    std::lock_guard<std::mutex> lock(mConnectionsMutex);
    const auto found = mThreadConnections.find(pthread_self());
    return found != mThreadConnections.end() ? found->second : mDefaultConnection;
}

std::string Database::EscapeQuotes(const char* text, std::size_t length)
{
    std::string escaped;
    escaped.reserve(length + 4);
    for (std::size_t i = 0; i < length; ++i)
    {
        escaped.push_back(text[i]);
        if (text[i] == '\'')
            escaped.push_back('\'');
    }
    return escaped;
}

// The transaction statements run without mTransactionsMutex: a BEGIN IMMEDIATE may wait for another
// connection's write transaction, whose COMMIT must not wait for that lock in turn. The engine itself
// refuses a second BEGIN on one connection, so only the bookkeeping needs the lock.
bool Database::BeginTransaction(int kind)
{
    void* connection = ConnectionOfThisThread();
    {
        std::lock_guard<std::mutex> lock(mTransactionsMutex);
        if (mConnectionsInTransaction.count(connection) != 0)
        {
            WriteLog(kCategory, ELogLevel::Error,
                     "ScopedTransaction: could not begin a transaction on this connection.");
            return false;
        }
    }
    if (execute(kind == 1 ? "BEGIN IMMEDIATE" : "BEGIN") != kResultOk)
        return false;
    std::lock_guard<std::mutex> lock(mTransactionsMutex);
    mConnectionsInTransaction[connection] = true;
    return true;
}

bool Database::CommitTransaction()
{
    const int result = execute("COMMIT");
    void* connection = ConnectionOfThisThread();
    std::lock_guard<std::mutex> lock(mTransactionsMutex);
    mConnectionsInTransaction.erase(connection);
    return result == kResultOk;
}

void Database::CommitAndBeginTransaction(int kind)
{
    execute("COMMIT");
    execute(kind == 1 ? "BEGIN IMMEDIATE" : "BEGIN");
}

void Database::RollbackTransaction()
{
    execute("ROLLBACK");
    void* connection = ConnectionOfThisThread();
    std::lock_guard<std::mutex> lock(mTransactionsMutex);
    mConnectionsInTransaction.erase(connection);
}

void Database::Checkpoint(std::uint8_t mode)
{
    if (!IsOpen())
        return;
    mCheckpointFunction(ConnectionOfThisThread(), nullptr, static_cast<int>(mode), nullptr, nullptr);
}

void Database::InstallEngine(ExecFunction exec, FreeFunction release, CheckpointFunction checkpoint,
                             BoundExecFunction boundExec, void* defaultConnection)
{
    mExecFunction = std::move(exec);
    mFreeFunction = std::move(release);
    mCheckpointFunction = std::move(checkpoint);
    mBoundExecFunction = std::move(boundExec);
    std::lock_guard<std::mutex> lock(mConnectionsMutex);
    mDefaultConnection = defaultConnection;
}

void Database::RegisterThreadConnection(void* connection)
{
    std::lock_guard<std::mutex> lock(mConnectionsMutex);
    mThreadConnections[pthread_self()] = connection;
}

void Database::UnregisterThreadConnection(void* connection)
{
    {
        std::lock_guard<std::mutex> lock(mConnectionsMutex);
        for (auto it = mThreadConnections.begin(); it != mThreadConnections.end();)
            it = it->second == connection ? mThreadConnections.erase(it) : std::next(it);
    }
    std::lock_guard<std::mutex> lock(mTransactionsMutex);
    mConnectionsInTransaction.erase(connection);
}

void Database::SetSleepFunction(SleepFunction sleep)
{
    mSleepFunction = std::move(sleep);
}

} // namespace Corvane::JuceCorvaneLib
