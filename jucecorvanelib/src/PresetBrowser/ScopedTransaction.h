#pragma once

// Guard of one catalogue transaction on the caller's stack: begins it (when asked and when the
// connection has none yet), commits on Commit and rolls back when the scope is left without a commit.

namespace Corvane::JuceCorvaneLib
{

class Database;

class ScopedTransaction
{
public:
    // Without useTransaction the guard stays inactive and the statements run in whatever transaction
    // is already open.
    ScopedTransaction(Database& database, bool useTransaction);
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    // Commits when this guard began the transaction, rolling back at once when the COMMIT fails.
    // True when the guard is inactive or the commit succeeded.
    bool Commit();

    bool IsActive() const { return active; }

private:
    Database* database;
    bool committed = false;
    bool active = false;
    bool finished = false;
};

} // namespace Corvane::JuceCorvaneLib
