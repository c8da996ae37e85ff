#include "slcc/src/Controller/LoadOnlyPreferences.h"

namespace Corvane::SonicLoom
{

LoadOnlyPreferences::LoadOnlyPreferences() : Preferences(DefaultFileName) {}

} // namespace Corvane::SonicLoom
