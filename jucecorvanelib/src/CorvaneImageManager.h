#pragma once

// Process-wide image service of the UI library: resolves image names with the "__SIZE__" and
// "__SHARED__" path keys, finds and decodes images, caches images, sizes, SVG drawables and
// image strips (".cvstr" files or numbered frames), and reloads them when the UI size changes.

#include "basictools/stlutils/ConstantExpansion.h"
#include "jucecorvanelib/src/CaseChecker.h"
#include "logging/CSingleton.h"

#include <absl/container/flat_hash_map.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Corvane::JuceCorvaneLib
{

class CorvaneImageManager : public CSingleton<CorvaneImageManager>, public CaseChecker
{
public:
    CorvaneImageManager();
    ~CorvaneImageManager() override;

    std::string GetFullImagePath(const std::string& name);
    bool FindImageFile(const std::string& name, std::string& outputPath, bool firstFrame, bool warn);
    juce::Image LoadImage(const std::string& name);
    const juce::Image& GetImage(const std::string& key);
    // What the cache holds under the key, without loading anything; an empty image when nothing.
    const juce::Image& FindCachedImage(const std::string& key) const;
    bool GetImageSize(const std::string& path, int& width, int& height);
    void ReloadImage(const std::string& name);
    void InvalidateImage(const std::string& path);
    juce::Drawable* GetDrawable(const std::string& name);
    void SetSize(const std::string& size);
    void InitSharedFolder();
    void Clear() override;
    std::int32_t GetTotalLoadingTime() const { return m_totalLoadingTime; }

    // Image strips.
    void ReloadImageStrip(const std::string& stripName);
    const juce::Image& GetImageFromStrip(const std::string& stripName, int index);
    std::string GetStripFilePath(const std::string& name);
    bool GetStripImageSize(const std::string& stripName, int index, int& width, int& height);
    // Width and height from the file header, without decoding.
    static std::optional<std::pair<int, int>> ReadImageSize(const std::string& path);

private:
    struct ImageEntry
    {
        juce::Image image;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    struct StripEntry
    {
        std::string path;
        std::map<int, juce::Image> frames;
    };

    std::string ReplaceKeys(const std::string& name) const;
    bool LookUp(const std::string& name, std::string& folder, bool warn);
    juce::Image LoadFromStrip(const std::string& name);
    juce::Image ReadStripFile(const std::string& stripFile, int index);
    void AddLoadingTime(std::int64_t microseconds);

    std::int32_t m_totalLoadingTime = 0;
    std::map<std::string, std::unique_ptr<juce::Drawable>> m_drawables;
    absl::flat_hash_map<std::string, ImageEntry> m_images;
    absl::flat_hash_map<std::string, StripEntry> m_strips;
    std::string m_currentSize;
    std::string m_sharedFolder;
    stlutils::ConstantTable m_pathKeys;
};

} // namespace Corvane::JuceCorvaneLib
