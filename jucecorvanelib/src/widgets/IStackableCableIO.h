#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Corvane::JuceCorvaneLib
{

// A cable end that holds a counted stack of cables (an input one, an output up to a maximum) and
// shows a highlight ring while a cable manager offers it as a target.
class IStackableCableIO
{
public:
    virtual ~IStackableCableIO() = default;

    // Takes one more cable; answers its place in the stack. Call only after CanConnect.
    virtual int Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool CanConnect() const = 0;
    virtual int GetConnectionCount() const = 0;

    // The highlight colour's slot text: hexadecimal ARGB, "0x" allowed; anything else is
    // transparent white.
    static juce::uint32 ParseHighlightColour(const std::string& text);
    // The ring of a highlighted end of that size.
    static void PaintHighlight(juce::Graphics& g, int width, int height, juce::Colour colour,
                               bool emphasised);

    bool highlighted = false;
    bool emphasised = false;
};

} // namespace Corvane::JuceCorvaneLib
