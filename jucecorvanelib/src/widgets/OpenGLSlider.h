#pragma once

#include "jucecorvanelib/src/widgets/SOpenGLSliderAttribute.h"
#include "jucecorvanelib/src/widgets/sliders/ISlider.h"

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// The knob of "opengl_knob": a ring, a gap sector, two end dots, a value arc and a pointer drawn
// as OpenGL ring bands in the root view's frame (with juce::Graphics when there is no OpenGL
// context), tinted by the parameter's MIDI-learn state.
//
// Its drawing depends only on what it reads of its slider and of the MIDI-learn state (Reading):
// the shown parameter once one is bound, else the reading set from outside (SetReading).
class OpenGLSlider : public ISlider, public SOpenGLSliderAttribute
{
public:
    // What the knob reads: the parameter's normalised value and step count, the slider's step
    // count (0: continuous) and inverted flag, the MIDI-learn overlay colour and outline.
    struct Reading
    {
        float value = 0.0f;
        int parameterSteps = 0;
        int sliderSteps = 0;
        bool inverted = false;
        juce::uint32 midiLearnColour = 0x00FFFFFFu;
        bool learnOutlineShown = false;
    };

    // One ring band: colour A on the arc of radius A, colour B on the arc of radius B.
    struct ArcBand
    {
        int count;
        juce::Colour colourA, colourB;
        juce::Point<float> centre;
        float radiusA, radiusB, start, end;
    };

    explicit OpenGLSlider(const std::string& name, const ISliderAttribute& settings = {},
                          DeclarativeUI::IParameterControllerGenerator* generator = nullptr,
                          const std::vector<std::uint32_t>* paramIds = nullptr);

    void RenderOpenGLWithinParentContext() override;
    // Paints the same bands in software while no OpenGL context renders the tree.
    void PaintContent(juce::Graphics& g) override;

    virtual Reading Read() const;
    // A new value of the shown parameter repaints the OpenGL pass as well.
    void UpdateViewFromModel(std::uint32_t paramId) override;
    void SetReading(const Reading& value);

    // The value the knob shows: snapped to the slider's steps, mirrored when inverted.
    static float DisplayedValue(const Reading& reading);
    // The bands of a knob of width W, in drawing order (y grows upwards, as in the OpenGL pass).
    static std::vector<ArcBand> Bands(float width, const Reading& reading, juce::Colour disc, bool bipolar);

private:
    Reading reading;
};

} // namespace Corvane::JuceCorvaneLib
