#pragma once

// The value an endpoint reads or writes, and the endpoint function types. The order of the
// alternatives is relied upon (type checks, comparisons, JSON conversion).

#include "httploom/api/Status.h"

#include <boost/blank.hpp>
#include <boost/variant.hpp>

#include <functional>
#include <map>
#include <string>

namespace Corvane::LoomApi
{

class DeviceAccess;

using Value = boost::variant<boost::blank, bool, std::string, float, int, std::map<std::string, std::string>>;

namespace ValueIndex
{
constexpr int Blank = 0;
constexpr int Bool = 1;
constexpr int String = 2;
constexpr int Float = 3;
constexpr int Int = 4;
constexpr int Map = 5;
} // namespace ValueIndex

// The device is null for device-less endpoints; the caller keeps it alive for the call.
using Getter = std::function<Status(DeviceAccess*, Value&)>;
// Request value in, value actually applied out. Apply actions share this signature.
using Setter = std::function<Status(DeviceAccess*, const Value&, Value&)>;

} // namespace Corvane::LoomApi
