#include "jucecorvanelib/src/PresetBrowser/ScopedTransaction.h"

#include "jucecorvanelib/src/PresetBrowser/Database.h"

namespace Corvane::JuceCorvaneLib
{

ScopedTransaction::ScopedTransaction(Database& database_, bool useTransaction) : database(&database_)
{
    if (useTransaction)
        active = database->BeginTransaction(1);
}

ScopedTransaction::~ScopedTransaction()
{
    if (active && !committed && !finished)
        database->RollbackTransaction();
}

bool ScopedTransaction::Commit()
{
    if (!active || finished)
        return !active || committed;
    finished = true;
    committed = database->CommitTransaction();
    if (!committed)
        database->RollbackTransaction();
    return committed;
}

} // namespace Corvane::JuceCorvaneLib
