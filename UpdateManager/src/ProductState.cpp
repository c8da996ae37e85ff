#include "UpdateManager/src/ProductState.h"

namespace Corvane::UpdateManager
{

const char* GetStateText(std::uint32_t state)
{
    static const char* const texts[] = {"unknown",
                                        "up-to-date",
                                        "update needed",
                                        "waiting for other downloads",
                                        "download in progress",
                                        "download paused",
                                        "download interrupted",
                                        "download error",
                                        "installer available",
                                        "installer start",
                                        "install in progress",
                                        "install complete",
                                        "install error",
                                        "uninstaller start",
                                        "uninstall in progress",
                                        "uninstall complete",
                                        "error"};
    return state <= StateError ? texts[state] : "<error state unknown>";
}

} // namespace Corvane::UpdateManager
