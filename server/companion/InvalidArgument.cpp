#include "server/companion/InvalidArgument.h"

#include <utility>

namespace Corvane::Companion
{

InvalidArgument::InvalidArgument(std::string message) : Exception(std::move(message)) {}

} // namespace Corvane::Companion
