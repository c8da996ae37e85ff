// Request paths come from any local client: the route table must match every byte string
// without fault.

#include "server/src/RouteTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using Corvane::Companion::PathParams;
using Corvane::Companion::RouteTable;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static RouteTable* table = [] {
        auto* routes = new RouteTable();
        auto none = [](auto const&, auto&, PathParams const&) {};
        routes->Set(RouteTable::Method::Get, "/inputs/all", none);
        routes->Set(RouteTable::Method::Get, "/inputs/:index/:name", none);
        routes->Set(RouteTable::Method::Get, "/a//:x/", none);
        routes->Set(RouteTable::Method::Get, "/api/v1.0/events", none);
        return routes;
    }();
    PathParams params;
    table->Find(RouteTable::Method::Get, std::string_view(reinterpret_cast<char const*>(data), size), params);
    return 0;
}
