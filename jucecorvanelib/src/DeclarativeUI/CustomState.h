#pragma once

#include "jucecorvanelib/src/graphics/CvDrawable.h"

#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// A named alternative look of a smart component ("custom-states"): a normal skin that falls back
// to the component's skin, and hover and disabled skins that fall back to the normal one. Not
// copyable: the fallbacks point into the object.
class CustomState
{
public:
    CustomState(std::string name, CvDrawable& componentSkin);
    CustomState(const CustomState&) = delete;
    CustomState& operator=(const CustomState&) = delete;

    std::string name;
    CvDrawable normal;
    CvDrawable hover;
    CvDrawable disable;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
