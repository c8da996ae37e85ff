#pragma once

// Registration of the read-only endpoints that publish an option list: the keys a selector
// endpoint takes and the labels shown for them, each joined by commas.

#include "httploom/api/CsvText.h"
#include "httploom/api/PrimaryApi.h"

#include <map>
#include <string>

namespace Corvane::LoomApi
{

template <class Keys, class Labels>
void RegisterOption(PrimaryApi& api, const std::string& path, Keys keys, Labels labels)
{
    api.Insert(
        path,
        [keys = std::move(keys), labels = std::move(labels)](DeviceAccess*, Value& result)
        {
            result = std::map<std::string, std::string>{
                {"keys", ToCsv(std::begin(keys), std::end(keys))},
                {"labels", ToCsv(std::begin(labels), std::end(labels))},
            };
            return Status::Ok;
        },
        Setter());
}

} // namespace Corvane::LoomApi
