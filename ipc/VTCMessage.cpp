#include "ipc/VTCMessage.h"

#include "ipc/VTCNames.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <chrono>
#include <sstream>

namespace Corvane
{
namespace IPC
{

VTCMessage::VTCMessage(std::string type, std::int64_t timestamp) : type(std::move(type)), timestamp(timestamp)
{
}

VTCMessage::VTCMessage(const boost::property_tree::ptree& tree)
{
    const auto t = tree.get_optional<std::string>(VTCNames::kTypeKey);
    const auto stamp = tree.get_optional<std::int64_t>(VTCNames::kTimestampKey);
    valid = t && !t->empty() && stamp;
    if (t)
        type = *t;
    if (stamp)
        timestamp = *stamp;
}

VTCMessage::~VTCMessage() = default;

std::string VTCMessage::Serialize() const
{
    boost::property_tree::ptree tree;
    tree.put(VTCNames::kTypeKey, type);
    tree.put(VTCNames::kTimestampKey, timestamp);
    WriteFields(tree);
    std::ostringstream out;
    boost::property_tree::write_json(out, tree, false);
    return out.str();
}

void VTCMessage::WriteFields(boost::property_tree::ptree&) const {}

std::int64_t VTCMessage::CurrentTimestamp()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

namespace
{
// The JSON reader recurses once per nesting level: a short text of brackets would
// exhaust the stack. Messages of the programs nest two levels deep.
constexpr int kMaxNesting = 32;

bool NestingWithinLimit(const std::string& text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
        {
            if (++depth > kMaxNesting)
                return false;
        }
        else if (c == '}' || c == ']')
            --depth;
    }
    return true;
}
} // namespace

bool VTCMessage::Parse(const std::string& text, boost::property_tree::ptree& tree)
{
    if (!NestingWithinLimit(text))
        return false;
    try
    {
        std::istringstream in(text);
        boost::property_tree::ptree parsed;
        boost::property_tree::read_json(in, parsed);
        tree.swap(parsed);
        return true;
    }
    catch (const boost::property_tree::ptree_error&)
    {
        return false;
    }
}

} // namespace IPC
} // namespace Corvane
