#include "updater/src/UpdaterCommandLine.h"

namespace Corvane::Updater
{

UpdaterCommandLine UpdaterCommandLine::Parse(const std::vector<std::string>& arguments)
{
    UpdaterCommandLine result;
    std::string* pending = nullptr;
    bool relaunch = false;
    for (const auto& argument : arguments)
    {
        if (relaunch)
            result.relaunchArguments.push_back(argument);
        else if (pending != nullptr)
        {
            // An option's value is the next argument, whatever it looks like.
            *pending = argument;
            pending = nullptr;
        }
        else if (argument == "--product-sku")
            pending = &result.productSku;
        else if (argument == "--server")
            pending = &result.server;
        else if (argument == "--affinity")
            pending = &result.affinity;
        else if (argument == "--")
            relaunch = true;
    }
    result.usable = pending == nullptr && !result.productSku.empty();
    return result;
}

void UpdaterCommandLine::PrintUsage(std::ostream& out)
{
    out << "Usage: updater --product-sku SKU [--server URL] [--affinity AFFINITY] [-- RELAUNCH_ARG "
           "[RELAUNCH_ARG ...]]"
        << std::endl;
    out << "Example: updater --product-sku myproduct --affinity staging -- \"/Application/Corvane/My "
           "Product.app\" "
           "myarg1 myarg2"
        << std::endl;
}

} // namespace Corvane::Updater
