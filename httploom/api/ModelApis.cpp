#include "httploom/api/Api.h"

namespace Corvane::LoomApi
{

// The rack and desktop model registries are entered here as they are written; a device of a
// model without registry is answered as an invalid device.
Api::ModelApis MakeModelApis()
{
    return {};
}

} // namespace Corvane::LoomApi
