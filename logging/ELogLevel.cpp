#include "logging/ELogLevel.h"

const char* GetLogLevelName(ELogLevel level)
{
    static const char* const names[] = {"debug", "info", "notice", "warning", "error", "except", "assert"};
    const int index = static_cast<int>(level);
    if (index < 0 || index > 6)
        return "unknown";
    return names[index];
}
