#include "jucecorvanelib/src/PresetBrowser/SqliteCatalogue.h"

#include "basictools/StandardFolders.h"
#include "jucecorvanelib/src/PresetBrowser/CatalogueSchema.h"
#include "jucecorvanelib/src/PresetBrowser/Database.h"
#include "jucecorvanelib/src/PresetBrowser/RowReaders.h"
#include "logging/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{
constexpr const char* kCategory = "database";

// A row reader is C++ called from C: an exception is kept here and the statement stopped, then
// rethrown once the engine has returned, so that nothing unwinds through the engine.
struct ReaderCall
{
    RowReader reader;
    void* userData;
    std::exception_ptr exception;
};

int CallReader(void* call, int columnCount, char** columns, char** names)
{
    auto& target = *static_cast<ReaderCall*>(call);
    try
    {
        return target.reader(target.userData, columnCount, columns, names);
    }
    catch (...)
    {
        target.exception = std::current_exception();
        return 1;
    }
}

void RethrowReaderException(ReaderCall& call, char** error)
{
    if (!call.exception)
        return;
    if (error != nullptr && *error != nullptr)
    {
        sqlite3_free(*error);
        *error = nullptr;
    }
    std::rethrow_exception(call.exception);
}

void SetError(sqlite3* connection, char** error, const char* message = nullptr)
{
    if (error != nullptr)
        *error = sqlite3_mprintf("%s", message != nullptr ? message : sqlite3_errmsg(connection));
}

int Exec(void* connection, const char* sql, RowReader reader, void* userData, char** error)
{
    ReaderCall call{reader, userData, nullptr};
    const int result = sqlite3_exec(static_cast<sqlite3*>(connection), sql,
                                    reader != nullptr ? &CallReader : nullptr, &call, error);
    RethrowReaderException(call, error);
    return result;
}

int BindValue(sqlite3_stmt* statement, int index, const SqlValue& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(statement, index, *number);
    const auto& text = std::get<std::string>(value);
    // The values outlive the statement.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int StepRows(sqlite3_stmt* statement, ReaderCall& call)
{
    const int columnCount = sqlite3_column_count(statement);
    std::vector<char*> columns(static_cast<std::size_t>(columnCount));
    std::vector<char*> names(static_cast<std::size_t>(columnCount));
    for (;;)
    {
        const int result = sqlite3_step(statement);
        if (result != SQLITE_ROW)
            return result == SQLITE_DONE ? SQLITE_OK : result;
        if (call.reader == nullptr)
            continue;
        for (int i = 0; i < columnCount; ++i)
        {
            columns[i] =
                reinterpret_cast<char*>(const_cast<unsigned char*>(sqlite3_column_text(statement, i)));
            names[i] = const_cast<char*>(sqlite3_column_name(statement, i));
        }
        if (CallReader(&call, columnCount, columns.data(), names.data()) != 0)
            return SQLITE_ABORT;
    }
}

bool IsLastStatement(const char* tail)
{
    while (tail != nullptr && (*tail == ';' || std::isspace(static_cast<unsigned char>(*tail))))
        ++tail;
    return tail == nullptr || *tail == '\0';
}

// The statements of the text in turn, each taking as many of the values as it has placeholders.
int ExecBound(void* handle, const char* sql, const SqlValues& values, RowReader reader, void* userData,
              char** error)
{
    auto* connection = static_cast<sqlite3*>(handle);
    ReaderCall call{reader, userData, nullptr};
    std::size_t next = 0;
    const char* tail = sql;
    int result = SQLITE_OK;
    while (result == SQLITE_OK && tail != nullptr && *tail != '\0')
    {
        sqlite3_stmt* prepared = nullptr;
        result = sqlite3_prepare_v2(connection, tail, -1, &prepared, &tail);
        if (result != SQLITE_OK)
        {
            SetError(connection, error);
            break;
        }
        if (prepared == nullptr) // blanks or a comment
            continue;
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, &sqlite3_finalize);
        const int placeholders = sqlite3_bind_parameter_count(prepared);
        for (int i = 1; i <= placeholders && result == SQLITE_OK; ++i)
        {
            if (next == values.size())
            {
                result = SQLITE_RANGE;
                SetError(connection, error, "fewer values than placeholders");
                break;
            }
            result = BindValue(prepared, i, values[next++]);
            if (result != SQLITE_OK)
                SetError(connection, error);
        }
        if (result == SQLITE_OK && IsLastStatement(tail) && next != values.size())
        {
            // Checked before the last statement runs, so that it writes nothing.
            result = SQLITE_RANGE;
            SetError(connection, error, "more values than placeholders");
        }
        if (result != SQLITE_OK)
            break;
        result = StepRows(prepared, call);
        if (result != SQLITE_OK && !call.exception)
            SetError(connection, error);
    }
    RethrowReaderException(call, error);
    if (result == SQLITE_OK && next != values.size())
    {
        result = SQLITE_RANGE;
        SetError(connection, error, "more values than placeholders");
    }
    return result;
}

int Checkpoint(void* connection, const char* name, int mode, int* logFrames, int* done)
{
    return sqlite3_wal_checkpoint_v2(static_cast<sqlite3*>(connection), name, mode, logFrames, done);
}

// Runs one text on a connection that the Database does not serve yet, logging a failure.
bool Run(sqlite3* connection, const std::string& sql, RowReader reader = nullptr, void* userData = nullptr)
{
    char* error = nullptr;
    const int result = Exec(connection, sql.c_str(), reader, userData, &error);
    if (result == SQLITE_OK)
        return true;
    WriteLog(kCategory, ELogLevel::Error, "[open] query failed with error code ", result, " (",
             error != nullptr ? error : "Unknown sqlite error", "): ", sql);
    sqlite3_free(error);
    return false;
}

bool TableExists(sqlite3* connection, const char* table)
{
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection,
                           "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", -1,
                           &prepared, nullptr) != SQLITE_OK)
        return false;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, &sqlite3_finalize);
    sqlite3_bind_text(prepared, 1, table, -1, SQLITE_STATIC);
    return sqlite3_step(prepared) == SQLITE_ROW;
}
} // namespace

std::string SqliteCatalogue::DefaultPath()
{
    return GetUserConfigFolder() + "PresetCatalogue.db";
}

SqliteCatalogue::SqliteCatalogue(Database& database, std::string path, std::chrono::milliseconds busyTimeout)
    : mDatabase(database), mPath(std::move(path)), mBusyTimeout(busyTimeout)
{
}

SqliteCatalogue::~SqliteCatalogue()
{
    Close();
}

sqlite3* SqliteCatalogue::OpenConnection()
{
    sqlite3* connection = nullptr;
    const int result =
        sqlite3_open_v2(mPath.c_str(), &connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result != SQLITE_OK)
    {
        WriteLog(kCategory, ELogLevel::Error, "[open] cannot open the catalogue ", mPath, ": ",
                 connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(result));
        sqlite3_close(connection);
        return nullptr;
    }
    sqlite3_busy_timeout(connection, static_cast<int>(mBusyTimeout.count()));
    // The schema's foreign keys cannot all be met (a reference to a column that is not unique, keys
    // defaulting to 0), so the engine does not enforce them.
    if (!Run(connection, "PRAGMA journal_mode=WAL") ||
        !Run(connection, "PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF;"))
    {
        sqlite3_close(connection);
        return nullptr;
    }
    return connection;
}

bool SqliteCatalogue::CreateSchema()
{
    std::string tableCount;
    RowTarget<std::string> countTarget{&tableCount};
    if (!Run(mConnection, SqlCountTables, &SingleTextRowReader, &countTarget))
        return false;
    const bool empty = tableCount == "0";
    if (!Run(mConnection, "BEGIN IMMEDIATE"))
        return false;
    bool created = true;
    for (const auto& table : kCatalogueTableTexts)
    {
        if (empty || CreatesTableIfMissing(table) || !TableExists(mConnection, table.table))
            created = Run(mConnection, table.text);
        if (!created)
            break;
    }
    if (created)
        created = Run(mConnection, "PRAGMA user_version = " + std::to_string(kSchemaVersion)) &&
                  Run(mConnection, "COMMIT");
    if (!created)
        Run(mConnection, "ROLLBACK");
    return created;
}

bool SqliteCatalogue::Open()
{
    if (mDatabase.IsOpen())
        return true;
    mConnection = OpenConnection();
    if (mConnection == nullptr)
        return false;
    if (!CreateSchema())
    {
        WriteLog(kCategory, ELogLevel::Error, "[open] cannot create the catalogue's tables in ", mPath);
        sqlite3_close(mConnection);
        mConnection = nullptr;
        return false;
    }
    mDatabase.InstallEngine(&Exec, &sqlite3_free, &Checkpoint, &ExecBound, mConnection);
    mDatabase.SetOpen(true);
    return true;
}

void SqliteCatalogue::Close()
{
    if (mConnection == nullptr)
        return;
    mDatabase.SetOpen(false);
    mDatabase.InstallEngine(nullptr, nullptr, nullptr, nullptr, nullptr);
    sqlite3_close_v2(mConnection);
    mConnection = nullptr;
}

SqliteCatalogue::ThreadConnection::ThreadConnection(SqliteCatalogue& catalogue) : mCatalogue(catalogue)
{
    if (!catalogue.mDatabase.IsOpen())
        return;
    mConnection = catalogue.OpenConnection();
    if (mConnection != nullptr)
        catalogue.mDatabase.RegisterThreadConnection(mConnection);
}

SqliteCatalogue::ThreadConnection::~ThreadConnection()
{
    if (mConnection == nullptr)
        return;
    mCatalogue.mDatabase.UnregisterThreadConnection(mConnection);
    sqlite3_close_v2(mConnection);
}

} // namespace Corvane::JuceCorvaneLib
