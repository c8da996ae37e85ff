#include "httploom/api/rack/SlZentorGeneric.h"

#include "httploom/api/EndpointWords.h"
#include "httploom/api/SlGeneric.h"
#include "httploom/api/rack/SlZentorApi.h"

namespace Corvane::LoomApi
{

void RegisterLinks(SlZentorApi& api, const std::string& path, uint16_t entity, uint8_t request,
                   IndexRange range)
{
    ForEachIndex(range,
                 [&](unsigned index, uint16_t bit)
                 {
                     const uint16_t pairBit = uint16_t(bit & ~1u);
                     api.Insert(
                         Expanded(path, index),
                         [=](DeviceAccess* device, Value& result)
                         {
                             uint16_t word = 0;
                             const bool ok = ReadWord(device, entity, 0, request, word);
                             result = BitOf(word, pairBit);
                             return ok ? Status::Ok : Status::Error;
                         },
                         SwitchSetter(entity, pairBit, request));
                 });
}

} // namespace Corvane::LoomApi
