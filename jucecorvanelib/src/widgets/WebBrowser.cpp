#include "jucecorvanelib/src/widgets/WebBrowser.h"

namespace Corvane::JuceCorvaneLib
{

WebBrowser::WebBrowser(const std::string& name, const std::string& url) : SmartComponent(name), pageUrl(url)
{
    RegisterSignal("newurl", DeclarativeUI::e_void_string, &newurl);
    RegisterSignal("newurlfinished", DeclarativeUI::e_void_string, &newurlfinished);
    SetBackgroundColour(juce::Colour(0xffffffffu));
    SetText("Loading...");
}

} // namespace Corvane::JuceCorvaneLib
