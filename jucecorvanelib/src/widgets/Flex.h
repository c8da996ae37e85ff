#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

// The flex-box container: its children carry flex-item values that their generic attribute
// reader fills only under a Flex. The container's own layout comes with the layout containers.
class Flex : public DeclarativeUI::SmartComponent
{
public:
    explicit Flex(const std::string& name) : SmartComponent(name) {}
};

} // namespace Corvane::JuceCorvaneLib
