#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// A mapping defined by data rather than by a formula. Holders refer to such a mapping without owning
// it: whoever builds it (a widget with its own curve) keeps it alive while holders point at it.
class IPotardMappingCustom : public IPotardMapping
{
public:
    bool HasOwnRange() const override { return true; }

    virtual float GetFirstValue() const = 0;
    virtual float GetLastValue() const = 0;
};

} // namespace Corvane::MappingTools
