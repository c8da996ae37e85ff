#include "jucecorvanelib/src/CvLookAndFeel.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/CvFont.h"
#include "jucecorvanelib/src/LookAndFeelColourTable.h"

namespace Corvane::JuceCorvaneLib
{

CvLookAndFeel::CvLookAndFeel() : BaseLookAndFeel(std::string()) {}

CvLookAndFeel::~CvLookAndFeel()
{
    CSingleton<CvColour>::deleteInstance();
    CSingleton<CvFont>::deleteInstance();
}

bool CvLookAndFeel::InitFromXML(const void* node, const DeclarativeUI::BasicShared& shared)
{
    BaseLookAndFeel::InitFromXML(node, shared,
                                 [](const std::string& colourName, const juce::Colour& colour)
                                 { CSingleton<CvColour>::getInstance()->SetColour(colourName, colour); });
    CvColour* colours = CSingleton<CvColour>::getInstance();
    for (const auto& row : LookAndFeelColourTable::Rows())
    {
        const juce::Colour colour = colours->GetColour(std::string(row.name));
        for (const int id : row.ids)
            if (id != 0)
                setColour(id, colour);
    }
    return true;
}

} // namespace Corvane::JuceCorvaneLib
