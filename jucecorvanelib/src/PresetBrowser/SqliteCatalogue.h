#pragma once

// Owner of the preset catalogue's SQLite file: opens it (write-ahead log, a busy timeout), creates the
// schema where tables are missing, installs the engine's calls into the controller's Database and
// opens it. Threads that write at length take a connection of their own (ThreadConnection).

#include <chrono>
#include <string>

struct sqlite3;

namespace Corvane::JuceCorvaneLib
{

class Database;

class SqliteCatalogue
{
public:
    // Connections wait this long for another connection's write lock before answering busy.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};
    static constexpr int kSchemaVersion = 1;

    // The catalogue of the library in the user's configuration folder.
    static std::string DefaultPath();

    SqliteCatalogue(Database& database, std::string path,
                    std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    ~SqliteCatalogue();
    SqliteCatalogue(const SqliteCatalogue&) = delete;
    SqliteCatalogue& operator=(const SqliteCatalogue&) = delete;

    // Opens (creating the file and any missing table) and opens the Database last. False, logged, with
    // the Database left closed, when the file cannot be opened or the schema not created.
    bool Open();
    // Closes the Database first, then the file. No statement may still be running.
    void Close();
    const std::string& GetPath() const { return mPath; }

    // Gives the thread that makes it a connection of its own until it is destroyed (on any thread).
    class ThreadConnection
    {
    public:
        explicit ThreadConnection(SqliteCatalogue& catalogue);
        ~ThreadConnection();
        ThreadConnection(const ThreadConnection&) = delete;
        ThreadConnection& operator=(const ThreadConnection&) = delete;
        bool IsValid() const { return mConnection != nullptr; }

    private:
        SqliteCatalogue& mCatalogue;
        sqlite3* mConnection = nullptr;
    };

private:
    sqlite3* OpenConnection();
    bool CreateSchema();

    Database& mDatabase;
    std::string mPath;
    std::chrono::milliseconds mBusyTimeout;
    sqlite3* mConnection = nullptr;
};

} // namespace Corvane::JuceCorvaneLib
