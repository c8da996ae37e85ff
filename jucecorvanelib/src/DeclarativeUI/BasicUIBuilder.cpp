#include "jucecorvanelib/src/DeclarativeUI/BasicUIBuilder.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

std::unique_ptr<IParameterController>
BasicUIBuilder::CreateParameterController(std::uint32_t paramId, SmartComponent*, IViewControlled*)
{
    throw CException("This build has no parameters: parameter " + std::to_string(paramId) + " asked for",
                     SL_SOURCE_FILE, __LINE__);
}

void BasicUIBuilder::RebindParameterController(IParameterController&, std::uint32_t paramId)
{
    throw CException("This build has no parameters: parameter " + std::to_string(paramId) + " asked for",
                     SL_SOURCE_FILE, __LINE__);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
