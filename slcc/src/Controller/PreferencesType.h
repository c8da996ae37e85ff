#pragma once
// Which preference store a controller keeps: the full store on the given file, none at all, or
// the shared file read but never written (a program that only follows the user's settings).
namespace Corvane::SonicLoom
{

enum class PreferencesType : int
{
    ReadWrite = 0,
    NoPreferences = 1,
    LoadOnly = 2,
};

} // namespace Corvane::SonicLoom
