#include "UpdateManager/src/scanner/JsonVersionFinder.h"

#include "logging/Log.h"

#include <boost/property_tree/json_parser.hpp>

#include <filesystem>

namespace Corvane::UpdateManager
{

bool JsonVersionFinder::FindVersion(std::string& version, bool& exists)
{
    std::error_code ec;
    exists = std::filesystem::exists(m_path, ec) && !ec;
    if (!exists)
        return false;
    try
    {
        boost::property_tree::ptree document;
        boost::property_tree::read_json(m_path, document);
        version = document.get<std::string>("version");
    }
    catch (const boost::property_tree::ptree_error& e)
    {
        WriteLog("update_manager", ELogLevel::Warning, "Bad json syntax in file '", m_path, "': ", e.what());
        return false;
    }
    if (version.empty())
        return false;
    WriteLog("update_manager", ELogLevel::Debug, "JsonVersion: Found version ", version, " for item ",
             m_path);
    return true;
}

} // namespace Corvane::UpdateManager
