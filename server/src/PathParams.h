#pragma once

// Values matched by the ":name" segments of a route, in pattern order.

#include <string>
#include <utility>
#include <vector>

namespace Corvane::Companion
{

using PathParams = std::vector<std::pair<std::string, std::string>>;

} // namespace Corvane::Companion
