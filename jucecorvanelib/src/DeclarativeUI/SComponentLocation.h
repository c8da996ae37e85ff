#pragma once

// Where the debug tools found the layout element of a component or style: the element, the
// layout file holding it and, for an element made by a loop, the loop values of that pass.

#include "basictools/xml/xml_tools.h"

#include <map>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

struct SComponentLocation
{
    xml_tools::Node* node = nullptr;
    std::string file;
    std::map<std::string, std::string> loopValues;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
