#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that draws a second, read-only value: the parameter titled "feedback", as its
// value or, for raw data, as statistics over a history of samples. A parameter titled "assigned"
// or two slots switch the display on and off.
class WithFeedback : public SliderFeature
{
public:
    enum FeedbackDataType : std::int32_t
    {
        Float = 0,
        Byte = 1,
    };

    // min, max, mean and where in the history the extremes lie.
    struct Stats
    {
        float min = -1.0f;
        float max = -1.0f;
        float mean = -1.0f;
        float minPos = 0.0f;
        float maxPos = 0.0f;

        bool operator==(const Stats& o) const
        {
            return min == o.min && max == o.max && mean == o.mean && minPos == o.minPos && maxPos == o.maxPos;
        }
    };

    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    // "float" or "byte"; throws with the element's name otherwise.
    static FeedbackDataType ParseDataType(const std::string& text, const std::string& name);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void ParamChanged(std::uint32_t paramId);
    void Paint(juce::Graphics& g);
    void SetAssigned(bool on);

    // The sample bytes of the raw feedback value, checked against its size at every read: a
    // window outside the data gives the whole value.
    std::pair<const std::uint8_t*, std::size_t> RawBlock();

    bool feedbackReverse = false;
    bool hideMainParam = false;
    unsigned smoothWindow = 0;
    bool overModulation = false;
    FeedbackDataType dataType = Float;
    std::uint64_t dataOffset = 0;
    std::uint64_t effectiveDataOffset = 0;
    std::uint64_t dataSize = 0;
    std::uint64_t historySize = 0;
    juce::Colour feedbackColour{0xffff0000u};
    bool hideSliderIfNotAssigned = false;
    bool assigned = true;
    bool displaySpan = false;
    bool smoothSpan = false;
    int feedbackParamIdx = -1;
    int assignedParamIdx = -1;
    Stats stats;
    std::vector<float> history;
    bool useAssignParamAsData = false;
    int destIndex = 0;

private:
    void ComputeStats();
    void PaintAt(juce::Graphics& g, float v, float origin);
};

} // namespace Corvane::JuceCorvaneLib
