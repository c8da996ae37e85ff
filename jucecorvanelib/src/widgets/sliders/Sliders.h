#pragma once

// The slider factory of the layout builder: a "slider" element (with its "view"), a "softbar"
// element or an element named after a slider view becomes the slider of that view and feature
// type. Feature types come with the slider composer; until then only plain views are made.

#include "basictools/xml/xml_tools.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class SShared;
}
class ISlider;
// The MIDI assignment manager; it comes with MIDI learn, until then callers pass null.
class MidiAssignmentManager;

// The seven view names besides "slider" and "softbar".
bool IsSliderViewName(std::string_view name);
// Throws CException for an unknown view or type and for every attribute error of the slider.
std::unique_ptr<ISlider> CreateSlider(const xml_tools::Node& node, const std::string& name,
                                      MidiAssignmentManager* midiManager, DeclarativeUI::SShared& shared);

} // namespace Corvane::JuceCorvaneLib
