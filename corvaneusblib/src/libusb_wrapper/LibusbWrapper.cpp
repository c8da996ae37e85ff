#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"

#include "corvaneusblib/src/libusb_wrapper/Libusb.h"
#include "corvaneusblib/src/libusb_wrapper/NullLibusb.h"
#include "logging/Log.h"

#include <exception>

namespace Corvane::USB
{

void LibusbWrapper::CreateLibusb(int32_t type)
{
    Create(type, nullptr);
}

void LibusbWrapper::CreateLibusb(int32_t type, const std::string& programFolder)
{
    Create(type, &programFolder);
}

void LibusbWrapper::Create(int32_t type, const std::string* programFolder)
{
    std::shared_ptr<ILibusb> created;
    if (type != 0)
    {
        created = std::make_shared<NullLibusb>();
    }
    else
    {
        try
        {
            auto loaded =
                programFolder ? std::make_shared<Libusb>(*programFolder) : std::make_shared<Libusb>();
            if (loaded->IsLoaded())
                created = loaded;
        }
        catch (const std::exception& e)
        {
            WriteLog("shared_lib", ELogLevel::Error, "Cannot set up the USB library binding: ", e.what());
        }
        if (!created)
        {
            WriteLog("shared_lib", ELogLevel::Warning,
                     "No USB library could be loaded: running without USB devices.");
            created = std::make_shared<NullLibusb>();
        }
    }
    InstallLibusb(std::move(created));
}

std::shared_ptr<ILibusb> LibusbWrapper::GetLibusb()
{
    auto current = std::atomic_load(&getInstance()->binding);
    if (current)
        return current;
    static const auto fallback = std::make_shared<NullLibusb>();
    return fallback;
}

void LibusbWrapper::InstallLibusb(std::shared_ptr<ILibusb> newBinding)
{
    // The previous binding goes when its last user lets it go.
    std::atomic_store(&getInstance()->binding, std::move(newBinding));
}

} // namespace Corvane::USB
