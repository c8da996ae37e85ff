#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SignalType.h"

#include <boost/any.hpp>

#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The record of one registered signal or slot, and what lookups hand out.
// For a signal the object is a pointer to its Boost.Signals2 signal; for a slot
// it is the std::function of the kind's signature.
struct SignalInfo
{
    std::string name;
    SignalType kind = e_void_void;
    boost::any object;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
