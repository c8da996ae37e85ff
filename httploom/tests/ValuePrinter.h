#pragma once

// Lets test failures print endpoint values, maps of them included.

#include "httploom/api/Value.h"

#include <ostream>

namespace boost
{

inline void PrintTo(const Corvane::LoomApi::Value& value, std::ostream* os)
{
    switch (value.which())
    {
    case Corvane::LoomApi::ValueIndex::Blank:
        *os << "blank";
        break;
    case Corvane::LoomApi::ValueIndex::Bool:
        *os << (boost::get<bool>(value) ? "true" : "false");
        break;
    case Corvane::LoomApi::ValueIndex::String:
        *os << '"' << boost::get<std::string>(value) << '"';
        break;
    case Corvane::LoomApi::ValueIndex::Float:
        *os << boost::get<float>(value) << 'f';
        break;
    case Corvane::LoomApi::ValueIndex::Int:
        *os << boost::get<int>(value);
        break;
    default:
        *os << '{';
        for (const auto& [key, text] : boost::get<std::map<std::string, std::string>>(value))
            *os << key << ':' << text << ';';
        *os << '}';
    }
}

} // namespace boost
