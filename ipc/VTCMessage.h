#pragma once

#include <boost/property_tree/ptree_fwd.hpp>

#include <cstdint>
#include <string>

namespace Corvane
{
namespace IPC
{

// Envelope of every message between the control center and the agent: a type
// name and a time stamp in seconds, sent as a JSON document. Commands and replies
// derive from it and add their own fields.
class VTCMessage
{
public:
    VTCMessage(std::string type, std::int64_t timestamp);
    // Reads the envelope; IsValid tells whether the tree held one.
    explicit VTCMessage(const boost::property_tree::ptree& tree);
    virtual ~VTCMessage();

    const std::string& GetType() const { return type; }
    std::int64_t GetTimestamp() const { return timestamp; }
    bool IsValid() const { return valid; }

    // The message as JSON text.
    std::string Serialize() const;

    // Seconds since 1970-01-01 (system clock), the time stamp of new messages.
    static std::int64_t CurrentTimestamp();
    // Reads a JSON text into a tree; false when it is not JSON.
    static bool Parse(const std::string& text, boost::property_tree::ptree& tree);

protected:
    // Adds the fields of a derived message; the envelope keys are written already.
    virtual void WriteFields(boost::property_tree::ptree& tree) const;
    void SetValid(bool v) { valid = v; }

private:
    std::string type;
    std::int64_t timestamp = 0;
    bool valid = true;
};

} // namespace IPC
} // namespace Corvane
