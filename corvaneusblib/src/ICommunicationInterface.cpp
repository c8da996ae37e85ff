#include "corvaneusblib/src/ICommunicationInterface.h"

namespace Corvane::USB
{

bool ICommunicationInterface::IsOpened() const
{
    return deviceRecord != nullptr && deviceRecord->HasHandle() && !deviceRecord->GetIdentifier().uid.empty();
}

} // namespace Corvane::USB
