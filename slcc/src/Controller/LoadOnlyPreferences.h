#pragma once
// Reads the preferences file but never writes it: for a program that shares the control center's
// preferences without owning them.
#include "slcc/src/Controller/Preferences.h"

namespace Corvane::SonicLoom
{

class LoadOnlyPreferences : public Preferences
{
public:
    LoadOnlyPreferences();
    bool Save() override { return false; }
};

} // namespace Corvane::SonicLoom
