#include "jucecorvanelib/src/CorvaneImageManager.h"

#include "basictools/Resources.h"
#include "basictools/StandardFolders.h"
#include "basictools/stlutils/PathUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "logging/Log.h"

#include <boost/filesystem.hpp>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fstream>

namespace Corvane::JuceCorvaneLib
{

namespace
{

using Clock = std::chrono::steady_clock;

std::int64_t MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// One shared null image for the operations that answer by reference.
const juce::Image& NullImage()
{
    static const juce::Image image;
    return image;
}

bool IsAbsoluteName(const std::string& name)
{
    return !name.empty() && (name[0] == '/' || name[0] == '~');
}

std::string CurrentFolder()
{
    return boost::filesystem::current_path().string();
}

bool Exists(const std::string& path)
{
    boost::system::error_code error;
    return !path.empty() && boost::filesystem::exists(path, error);
}

bool HasStripSuffix(const std::string& name)
{
    return !name.empty() && name.back() == ']' && name.find('[') != std::string::npos;
}

std::string WithoutStripSuffix(const std::string& name)
{
    return HasStripSuffix(name) ? name.substr(0, name.rfind('[')) : name;
}

juce::File FileOf(const std::string& path)
{
    const juce::String text = juce::String::fromUTF8(path.c_str());
    return juce::File::isAbsolutePath(text) ? juce::File(text)
                                            : juce::File::getCurrentWorkingDirectory().getChildFile(text);
}

std::uint32_t LittleEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::uint32_t BigEndian32(const unsigned char* bytes)
{
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

int BigEndian16(const unsigned char* bytes)
{
    return (bytes[0] << 8) | bytes[1];
}

// Sizes beyond int would turn negative in the callers' integers: such a header is no size.
std::optional<std::pair<int, int>> SizeOf(std::uint32_t width, std::uint32_t height)
{
    if (width > static_cast<std::uint32_t>(INT_MAX) || height > static_cast<std::uint32_t>(INT_MAX))
        return std::nullopt;
    return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

std::optional<std::pair<int, int>> ReadJpegSize(std::ifstream& file, std::uint64_t fileSize)
{
    std::uint64_t position = 2;
    std::array<unsigned char, 12> segment{};
    file.seekg(static_cast<std::streamoff>(position));
    if (position + 12 > fileSize || !file.read(reinterpret_cast<char*>(segment.data()), 12) ||
        segment[0] != 0xFF)
        return std::nullopt;
    for (;;)
    {
        switch (segment[1])
        {
        case 0xC0:
        case 0xC1:
        case 0xC2:
        case 0xC3:
        case 0xC9:
        case 0xCA:
        case 0xCB:
            return SizeOf(static_cast<std::uint32_t>(BigEndian16(&segment[7])),
                          static_cast<std::uint32_t>(BigEndian16(&segment[5])));
        default:
            break;
        }
        const int length = BigEndian16(&segment[2]);
        // A segment length below 2 would not move the walk forward.
        if (length < 2)
            return std::nullopt;
        position += static_cast<std::uint64_t>(length) + 2;
        if (position + 12 > fileSize)
            return std::nullopt;
        file.seekg(static_cast<std::streamoff>(position));
        if (!file.read(reinterpret_cast<char*>(segment.data()), 12) || segment[0] != 0xFF)
            return std::nullopt;
    }
}

} // namespace

CorvaneImageManager::CorvaneImageManager() = default;

CorvaneImageManager::~CorvaneImageManager() = default;

std::string CorvaneImageManager::ReplaceKeys(const std::string& name) const
{
    return stlutils::replace_keys(name, m_pathKeys);
}

void CorvaneImageManager::AddLoadingTime(std::int64_t microseconds)
{
    m_totalLoadingTime = static_cast<std::int32_t>(m_totalLoadingTime + microseconds);
}

std::string CorvaneImageManager::GetFullImagePath(const std::string& name)
{
    const std::string resolved = WithoutStripSuffix(ReplaceKeys(name));
    if (resolved.empty() || IsAbsoluteName(resolved))
        return resolved;
    std::string found;
    if (Exists(resolved))
        found = resolved;
    else if (!CSingleton<Resources>::getInstance()->GetFilePath(resolved, found))
        return resolved;
    if (!IsAbsoluteName(found))
        found = CurrentFolder() + "/" + found;
    return found;
}

bool CorvaneImageManager::LookUp(const std::string& name, std::string& folder, bool warn)
{
    Resources* resources = CSingleton<Resources>::getInstance();
    return resources->FindFileInPaths(name, folder, warn, resources->GetResourcesFolder(),
                                      resources->GetSearchFolders(), false);
}

bool CorvaneImageManager::FindImageFile(const std::string& name, std::string& outputPath, bool firstFrame,
                                        bool warn)
{
    std::string fileName = ReplaceKeys(name);
    std::string folder;
    std::string foundFile;
    bool found = false;
    if (firstFrame)
    {
        const std::string extension = stlutils::get_extension(fileName);
        if (extension == ".cvstr" && LookUp(fileName, folder, false))
        {
            found = true;
            foundFile = fileName;
        }
        if (!found)
        {
            const std::string firstName = stlutils::remove_extension(fileName) + "1" + extension;
            if (LookUp(firstName, folder, warn))
            {
                found = true;
                foundFile = firstName;
            }
        }
    }
    if (!found)
    {
        fileName = WithoutStripSuffix(fileName);
        if (!LookUp(fileName, folder, warn))
            return false;
        foundFile = fileName;
    }
    // An absolute name is found without a folder; it stays as it is.
    if (!folder.empty() && !IsAbsoluteName(folder))
        folder = CurrentFolder() + "/" + folder;
    outputPath = folder + name;
    Check(folder + foundFile);
    return true;
}

juce::Image CorvaneImageManager::LoadImage(const std::string& name)
{
    if (!name.empty() && name.back() == ']')
        return LoadFromStrip(name);
    WriteLog("gui", ELogLevel::Info, DUI_LOG_LOCATION("LoadImage"),
             "[CorvaneImageManager] Load image from file ", name);
    const std::string path = GetFullImagePath(name);
    if (path.empty())
        return {};
    const auto start = Clock::now();
    juce::Image image = juce::ImageCache::getFromFile(FileOf(path));
    AddLoadingTime(MicrosecondsSince(start));
    return image;
}

juce::Image CorvaneImageManager::LoadFromStrip(const std::string& name)
{
    WriteLog("gui", ELogLevel::Info, DUI_LOG_LOCATION("LoadImage"),
             "[CorvaneImageManager] Load image from file ", name);
    if (GetFullImagePath(name).empty())
        return {};
    const auto open = name.rfind('[');
    if (open == std::string::npos)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("LoadImage"),
                 "[CorvaneImageManager] Cannot load specific image from strip file defined as \"", name,
                 "\" : missing [ ");
        return {};
    }
    try
    {
        const std::string number = name.substr(open + 1, name.size() - open - 2);
        const int index = std::stoi(number);
        const auto start = Clock::now();
        juce::Image image = GetImageFromStrip(name.substr(0, open), index);
        AddLoadingTime(MicrosecondsSince(start));
        return image;
    }
    catch (const std::exception&)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("LoadImage"),
                 "[CorvaneImageManager] Cannot load specific image from strip file defined as ", name);
        return {};
    }
}

const juce::Image& CorvaneImageManager::GetImage(const std::string& key)
{
    auto found = m_images.find(key);
    if (found == m_images.end() || !found->second.image.isValid())
    {
        ReloadImage(key);
        found = m_images.find(key);
        if (found == m_images.end())
            return NullImage();
    }
    return found->second.image;
}

const juce::Image& CorvaneImageManager::FindCachedImage(const std::string& key) const
{
    const auto found = m_images.find(key);
    return found == m_images.end() ? NullImage() : found->second.image;
}

bool CorvaneImageManager::GetImageSize(const std::string& path, int& width, int& height)
{
    if (const auto found = m_images.find(path); found != m_images.end())
    {
        width = found->second.width;
        height = found->second.height;
        return true;
    }
    const auto size = ReadImageSize(path);
    if (!size)
        return false;
    width = size->first;
    height = size->second;
    m_images[path] = ImageEntry{juce::Image(), width, height};
    return true;
}

void CorvaneImageManager::ReloadImage(const std::string& name)
{
    if (name.empty())
        return;
    const std::string resolved = ReplaceKeys(name);
    try
    {
        juce::Image image = LoadImage(resolved);
        ImageEntry& entry = m_images[name];
        entry.width = image.isValid() ? image.getWidth() : 0;
        entry.height = image.isValid() ? image.getHeight() : 0;
        entry.image = std::move(image);
    }
    catch (const std::exception&)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("ReloadImage"), "image was not found : ", resolved,
                 "(", name, ")");
    }
}

void CorvaneImageManager::InvalidateImage(const std::string& path)
{
    const boost::filesystem::path wanted(path);
    for (auto entry = m_images.begin(); entry != m_images.end();)
    {
        if (boost::filesystem::path(entry->first) == wanted)
            m_images.erase(entry++);
        else
            ++entry;
    }
}

juce::Drawable* CorvaneImageManager::GetDrawable(const std::string& name)
{
    if (const auto found = m_drawables.find(name); found != m_drawables.end())
        return found->second.get();
    try
    {
        const std::string path = GetFullImagePath(name);
        if (path.empty())
            return nullptr;
        auto& slot = m_drawables[name];
        slot = juce::Drawable::createFromSVGFile(FileOf(path));
        return slot.get();
    }
    catch (const std::exception&)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetDrawable"),
                 "drawable image was not found : ", name);
        return nullptr;
    }
}

void CorvaneImageManager::SetSize(const std::string& size)
{
    m_pathKeys["__SIZE__"] = size;
    if (size == m_currentSize)
        return;
    m_currentSize = size;
    for (auto& [key, entry] : m_images)
    {
        if (!entry.image.isValid())
            continue;
        entry.image = LoadImage(ReplaceKeys(key));
        entry.width = entry.image.isValid() ? entry.image.getWidth() : 0;
        entry.height = entry.image.isValid() ? entry.image.getHeight() : 0;
    }
    for (auto& [key, strip] : m_strips)
    {
        strip.path = ReplaceKeys(key);
        strip.frames.clear();
    }
    juce::ImageCache::releaseUnusedImages();
}

void CorvaneImageManager::InitSharedFolder()
{
    Resources* resources = CSingleton<Resources>::getInstance();
    const std::string resourcesFolder = resources->GetResourcesFolder();
    std::string chosen = resourcesFolder + ".." + "/" + "Shared";
    if (resourcesFolder.empty() || !Exists(chosen))
    {
        std::string programData;
        std::string candidate;
        if (GetStandardFolderPath(StandardFolder::kProgramData, programData))
        {
            while (!programData.empty() && programData.back() == '/')
                programData.pop_back();
            candidate = programData + "/" + "Corvane" + "/" + "Shared";
        }
        chosen =
            Exists(candidate) ? candidate : stlutils::get_parent_folder(resourcesFolder) + "/" + "Shared";
    }
    if (chosen != m_sharedFolder)
    {
        m_sharedFolder = chosen;
        m_pathKeys["__SHARED__"] = chosen;
    }
}

void CorvaneImageManager::Clear()
{
    m_images.clear();
    m_strips.clear();
    m_totalLoadingTime = 0;
    CaseChecker::Clear();
}

// ---- Image strips ----

std::string CorvaneImageManager::GetStripFilePath(const std::string& name)
{
    std::string base = name;
    if (stlutils::get_extension(name) != ".cvstr")
    {
        base = stlutils::remove_extension(name);
        while (!base.empty() && (base.back() == '/' || base.back() == '\\'))
            base.pop_back();
        base += ".cvstr";
    }
    return ReplaceKeys(base);
}

void CorvaneImageManager::ReloadImageStrip(const std::string& stripName)
{
    const std::string resolved = ReplaceKeys(stripName);
    try
    {
        StripEntry& entry = m_strips[stripName];
        entry.path = resolved;
        entry.frames.clear();
    }
    catch (const std::exception&)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("ReloadImageStrip"),
                 "image was not found : ", resolved, "(", stripName, ")");
    }
}

const juce::Image& CorvaneImageManager::GetImageFromStrip(const std::string& stripName, int index)
{
    auto entry = m_strips.find(stripName);
    if (entry == m_strips.end())
    {
        ReloadImageStrip(stripName);
        entry = m_strips.find(stripName);
        if (entry == m_strips.end())
        {
            WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetImageFromStrip"),
                     "image was not found : ", stripName, "(", stripName, ")");
            return NullImage();
        }
    }
    StripEntry& strip = entry->second;
    if (const auto frame = strip.frames.find(index); frame != strip.frames.end())
        return frame->second;

    const std::string extension = stlutils::get_extension(strip.path);
    const std::string stripFile = GetStripFilePath(strip.path);
    std::string tried;
    juce::Image image;
    if (extension == ".cvstr" || Exists(stripFile))
    {
        tried = stripFile;
        image = ReadStripFile(stripFile, index);
    }
    else
    {
        tried = stlutils::remove_extension(strip.path) + std::to_string(index) + extension;
        image = LoadImage(tried);
    }
    if (!image.isValid())
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetImageFromStrip"),
                 "image was not found : ", tried, "(", stripName, ")");
        return NullImage();
    }
    return strip.frames[index] = image;
}

juce::Image CorvaneImageManager::ReadStripFile(const std::string& stripFile, int index)
{
    WriteLog("gui", ELogLevel::Info, DUI_LOG_LOCATION("GetImageFromStrip"),
             "[CorvaneImageManager] Load image from strip file ", stripFile);
    const std::string fullPath = GetFullImagePath(stripFile);
    if (fullPath.empty())
        return {};
    const auto start = Clock::now();
    const std::uint32_t imageIndex = static_cast<std::uint32_t>(index - 1);
    const juce::int64 hash =
        juce::String::fromUTF8((fullPath + ":" + std::to_string(imageIndex)).c_str()).hashCode64();
    juce::Image image = juce::ImageCache::getFromHashCode(hash);
    if (image.isValid())
    {
        AddLoadingTime(MicrosecondsSince(start));
        return image;
    }

    std::ifstream file(fullPath, std::ios::binary);
    if (!file)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetImageFromStrip"),
                 "Failed to read image strip file '", fullPath, "': ", std::strerror(errno));
        return {};
    }
    file.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(file.tellg());
    file.seekg(0);
    const auto truncated = [&]
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetImageFromStrip"),
                 "Failed to read image strip file '", fullPath, "': truncated header");
        return juce::Image();
    };
    unsigned char word[4];
    const auto readWord = [&] { return static_cast<bool>(file.read(reinterpret_cast<char*>(word), 4)); };
    if (!readWord())
        return truncated();
    if (std::memcmp(word, "CVST", 4) != 0)
        return {};
    if (!readWord() || !readWord())
        return truncated();
    const std::uint32_t count = LittleEndian32(word);
    if (imageIndex >= count)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetImageFromStrip"),
                 "Trying to read bad strip index ", imageIndex, " in file '", fullPath, "' containing ",
                 count, " images.");
        return {};
    }
    // The offset table must lie inside the file, and each image behind it.
    const std::uint64_t tableEnd = 20 + 4 * static_cast<std::uint64_t>(count);
    if (tableEnd > fileSize)
        return truncated();
    file.seekg(static_cast<std::streamoff>(20 + 4 * static_cast<std::uint64_t>(imageIndex)));
    const std::uint32_t offset = readWord() ? LittleEndian32(word) : 0;
    if (offset < tableEnd || offset >= fileSize)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetImageFromStrip"),
                 "Failed to read image strip file '", fullPath, "': image ", imageIndex,
                 " lies outside the file");
        return {};
    }
    file.close();
    juce::FileInputStream stream(FileOf(fullPath));
    if (stream.openedOk() && stream.setPosition(offset))
        image = juce::ImageFileFormat::loadFrom(stream);
    juce::ImageCache::addImageToCache(image, hash);
    AddLoadingTime(MicrosecondsSince(start));
    return image;
}

bool CorvaneImageManager::GetStripImageSize(const std::string& stripName, int index, int& width, int& height)
{
    const std::string stripFile = GetStripFilePath(stripName);
    std::optional<std::pair<int, int>> size;
    if (stlutils::get_extension(stripName) == ".cvstr" || Exists(stripFile))
        size = ReadImageSize(stripFile);
    else
    {
        const std::string extension = stlutils::get_extension(stripName);
        size = ReadImageSize(
            GetFullImagePath(stlutils::remove_extension(stripName) + std::to_string(index) + extension));
    }
    if (!size)
        return false;
    width = size->first;
    height = size->second;
    return true;
}

std::optional<std::pair<int, int>> CorvaneImageManager::ReadImageSize(const std::string& path)
{
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    file.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(file.tellg());
    file.seekg(0);
    unsigned char head[24];
    if (fileSize < 24 || !file.read(reinterpret_cast<char*>(head), 24))
        return std::nullopt;
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        return ReadJpegSize(file, fileSize);
    if (std::memcmp(head, "GIF", 3) == 0)
        return SizeOf(static_cast<std::uint32_t>(head[6] | (head[7] << 8)),
                      static_cast<std::uint32_t>(head[8] | (head[9] << 8)));
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(head, pngSignature, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0)
        return SizeOf(BigEndian32(head + 16), BigEndian32(head + 20));
    if (std::memcmp(head, "CVST", 4) == 0)
        return SizeOf(LittleEndian32(head + 12), LittleEndian32(head + 16));
    return std::nullopt;
}

} // namespace Corvane::JuceCorvaneLib
