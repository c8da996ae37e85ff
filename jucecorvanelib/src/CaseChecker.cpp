#include "jucecorvanelib/src/CaseChecker.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "logging/Log.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem.hpp>

namespace Corvane::JuceCorvaneLib
{

CaseChecker::CaseChecker() = default;

CaseChecker::~CaseChecker() = default;

void CaseChecker::Check(const std::string& path)
{
    if (!enabled || m_checked.contains(path))
        return;
    CheckCase(path);
    m_checked.insert(path);
}

void CaseChecker::CheckCase(const std::string& path)
{
    namespace fs = boost::filesystem;
    const fs::path full = fs::absolute(fs::path(path));
    fs::path current = full.root_path();
    auto component = full.begin();
    if (full.has_root_path())
        ++component;
    for (; component != full.end(); ++component)
    {
        const std::string wanted = component->string();
        std::string matched;
        bool found = false;
        boost::system::error_code error;
        for (fs::directory_iterator entry(current, error), end; !error && entry != end;
             entry.increment(error))
        {
            const std::string onDisk = entry->path().filename().string();
            if (onDisk.size() == wanted.size() && boost::algorithm::iequals(onDisk, wanted))
            {
                matched = onDisk;
                found = true;
                break;
            }
        }
        current /= *component;
        if (!found)
            throw CException("Internal error: path doesn't exist: " + current.string(), "CheckCase",
                             __LINE__);
        if (matched != wanted)
        {
            const std::string text =
                "Path " + current.string() + " doesn't have the right case: expected " + matched;
            WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("CheckCase"), text);
            throw CException(text, "CheckCase", __LINE__);
        }
    }
}

void CaseChecker::Clear()
{
    m_checked.clear();
}

} // namespace Corvane::JuceCorvaneLib
