#pragma once

// The constants one "with" element declares for its children: read once, added when the
// children are expanded and erased after them.

#include "basictools/xml/xml_tools.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicShared;

class WithScope
{
public:
    void Enter(BasicShared& shared) const;
    void Leave(BasicShared& shared) const;

    std::vector<std::pair<std::string, std::string>> strings;
    std::vector<std::pair<std::string, double>> numbers;
    std::vector<std::pair<std::string, std::uint32_t>> colours;
};

WithScope ReadWithNode(const xml_tools::Node* with, BasicShared& shared);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
