#include "server/companion/Exception.h"

#include <utility>

namespace Corvane::Companion
{

Exception::Exception(std::string message) : message_(std::move(message)) {}

Exception::~Exception() = default;

} // namespace Corvane::Companion
