#include "ipc/VTCMessage.h"

#include "basictools/stlutils/StringUtils.h"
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
// The JSON reader recurses once per nesting level; messages of the programs nest two levels deep.
constexpr int kMaxNesting = 32;
} // namespace

bool VTCMessage::Parse(const std::string& text, boost::property_tree::ptree& tree)
{
    if (!stlutils::json_nesting_within(text, kMaxNesting))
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
