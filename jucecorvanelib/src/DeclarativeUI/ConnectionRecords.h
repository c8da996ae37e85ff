#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ConnectionKey.h"

#include <boost/signals2/connection.hpp>

#include <map>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The connections made from one signal table, by key. Private to the signal
// tables and the connector, so that Boost stays out of the widely included headers.
class ConnectionRecords
{
public:
    std::map<ConnectionKey, boost::signals2::connection> map;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
