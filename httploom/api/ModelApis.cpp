#include "httploom/api/Api.h"
#include "httploom/api/desktop/SlPallisApi.h"
#include "httploom/api/rack/SlZentorApi.h"

namespace Corvane::LoomApi
{

// A device of a model without registry is answered as an invalid device.
Api::ModelApis MakeModelApis()
{
    Api::ModelApis apis;
    apis.emplace(SlZentorApi::kProductId, std::make_unique<SlZentorApi>());
    apis.emplace(SlPallisApi::kProductId, std::make_unique<SlPallisApi>());
    return apis;
}

} // namespace Corvane::LoomApi
