#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// A cable input of a patch panel: stands for the discrete parameter whose value says which
// output it is patched to; the cable manager reads its parameter, its none index and its bypass
// index. Otherwise a plain smart component.
class CableInput : public DeclarativeUI::SmartComponent
{
public:
    static constexpr std::uint32_t kNoParam = 0xFFFFFFFFu;

    explicit CableInput(const std::string& name, std::uint32_t paramId = kNoParam);
    ~CableInput() override;

    // The creator of the "cableinput" element.
    static std::unique_ptr<CableInput> Create(const xml_tools::Node& node, const std::string& name,
                                              DeclarativeUI::SShared& shared);
    // Reads "none-index" and "bypass-index" (node, then its predefined style).
    void ReadIndexes(const xml_tools::Node& node, DeclarativeUI::SShared& shared);

    std::uint32_t GetParamId() const { return paramId; }
    int GetNoneIndex() const { return noneIndex; }
    int GetBypassIndex() const { return bypassIndex; }

protected:
    std::uint32_t paramId = kNoParam;
    int noneIndex = -1;
    int bypassIndex = -1;
};

} // namespace Corvane::JuceCorvaneLib
