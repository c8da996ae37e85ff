#include "jucecorvanelib/src/Preset/PresetData.h"

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetConstants.h"

namespace Corvane::JuceCorvaneLib
{

namespace
{

// Joins with one "/" unless the left side already ends with one; an empty side adds nothing.
void AppendPathPart(std::string& path, const std::string& part)
{
    if (part.empty())
        return;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += part;
}

} // namespace

std::string PresetData::ToString() const
{
    std::string text = mId.ToString();
    for (const auto& part : mParts)
        text += "\n Single - " + part.ToString();
    return text;
}

std::string PresetData::BuildPresetFilePath(const PresetDataId& id, const std::string& base, bool factory)
{
    std::string path = base;
    AppendPathPart(path, factory ? kFactoryFolderName : kUserFolderName);
    AppendPathPart(path, id.mPack);
    AppendPathPart(path, id.mName);
    return path;
}

std::string PresetData::BuildRelativePresetPath(const PresetDataId& id)
{
    std::string path = InstrumentRegistry::GetFolderName(id.mInstrumentId);
    AppendPathPart(path, BuildPresetFilePath(id, std::string(), id.mIsFactory));
    return path;
}

} // namespace Corvane::JuceCorvaneLib
