#include "jucecorvanelib/src/DeclarativeUI/CustomState.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

CustomState::CustomState(std::string name, CvDrawable& componentSkin) : name(std::move(name))
{
    normal.SetParent(&componentSkin);
    hover.SetParent(&normal);
    disable.SetParent(&normal);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
