#include "server/companion/BaseService.h"

#include "server/companion/InvalidArgument.h"
#include "server/companion/UrlPath.h"

#include <utility>

namespace Corvane::Companion
{

BaseService::Servant::Servant(ServantType type, std::string endPoint, ServantFunction function)
    : type_(type), endPoint_(std::move(endPoint)), function_(function)
{
}

BaseService::BaseService(std::string name) : name_(std::move(name)) {}

BaseService::~BaseService() = default;

IServant const* BaseService::GetServant(unsigned int index) const
{
    return index < servants_.size() ? &servants_[index] : nullptr;
}

void BaseService::AddServant(ServantType type, char const* endPoint, ServantFunction function)
{
    if (endPoint == nullptr)
        throw InvalidArgument("Invalid url path.");
    UrlPath const checked(endPoint);
    servants_.emplace_back(type, endPoint, function);
}

} // namespace Corvane::Companion
