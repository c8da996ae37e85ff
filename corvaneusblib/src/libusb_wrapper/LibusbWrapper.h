#pragma once

#include "corvaneusblib/src/libusb_wrapper/ILibusb.h"
#include "logging/CSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::USB
{

// Holds the process-wide libusb binding. Users take a shared reference on each use, so a
// binding replaced while a call is under way stays alive until that call returns.
class LibusbWrapper : public CSingleton<LibusbWrapper>
{
public:
    LibusbWrapper() = default;
    ~LibusbWrapper() override = default;

    // Installs a new binding: the do-nothing one for type != 0, else the loaded library.
    // When the library cannot be loaded the do-nothing binding is installed instead, so
    // that the programs run on without devices.
    static void CreateLibusb(int32_t type);
    // The same, looking for the library beside a program in programFolder.
    static void CreateLibusb(int32_t type, const std::string& programFolder);

    // The installed binding; the do-nothing binding while none was installed.
    static std::shared_ptr<ILibusb> GetLibusb();

    // Puts a ready-made binding in place (tests install fakes this way).
    static void InstallLibusb(std::shared_ptr<ILibusb> binding);

private:
    static void Create(int32_t type, const std::string* programFolder);

    std::shared_ptr<ILibusb> binding;
};

} // namespace Corvane::USB
