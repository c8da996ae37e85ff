#pragma once

// The application-wide look and feel of the UI library, installed as JUCE's default: a layout's
// look-and-feel colours go into the process-wide colour table, and its destruction releases the
// colour table and the font manager.

#include "jucecorvanelib/src/BaseLookAndFeel.h"
#include "logging/CSingleton.h"

namespace Corvane::JuceCorvaneLib
{

class CvLookAndFeel : public BaseLookAndFeel, public CSingleton<CvLookAndFeel>
{
public:
    CvLookAndFeel();
    ~CvLookAndFeel() override;

    using BaseLookAndFeel::InitFromXML;
    bool InitFromXML(const void* node, const DeclarativeUI::BasicShared& shared) override;
};

} // namespace Corvane::JuceCorvaneLib
