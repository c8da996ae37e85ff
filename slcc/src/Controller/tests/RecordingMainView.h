#pragma once
// A main view that records what the controller asks of it.

#include "slcc/src/Controller/IMainView.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Corvane::SonicLoom::Testing
{

class RecordingMainView : public IMainView
{
public:
    using Lines = std::vector<std::string>;

    std::vector<std::string> GetGuiSizeNames() const override { return sizes; }
    std::string GetCurrentGuiSizeName() const override { return current; }
    void SelectGuiSize(const std::string& name) override
    {
        calls.push_back("size " + name);
        current = name;
    }
    void SwitchSkin(const std::string& name) override { calls.push_back("skin " + name); }
    void LoadUI(const std::string& file) override { calls.push_back("base " + Tail(file)); }
    void BuildDeviceUI(const std::string& file) override { calls.push_back("page " + Tail(file)); }
    void ReleaseDeviceUI() override { calls.push_back("release page"); }
    void ReleaseBaseUI() override { calls.push_back("release base"); }
    void ShowNoDevice(bool show, const std::string& text) override
    {
        noDevice = show;
        noDeviceText = text;
    }
    void DeviceListChanged() override { ++listChanges; }
    void ShowFirmwareWarning(const std::string& text) override { warning = text; }
    void CloseComponent(const std::string& name) override { calls.push_back("close " + name); }
    void SetComponentText(const std::string& name, const std::string& text) override { texts[name] = text; }

    bool Called(const std::string& call) const
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // The last two components of a path: "SonicLoom4/gui.xml".
    static std::string Tail(const std::string& path)
    {
        const auto last = path.rfind('/');
        if (last == std::string::npos || last == 0)
            return path;
        const auto before = path.rfind('/', last - 1);
        return before == std::string::npos ? path : path.substr(before + 1);
    }

    std::vector<std::string> sizes{"S", "M", "L", "XL"};
    std::string current = "S";
    Lines calls;
    bool noDevice = false;
    std::string noDeviceText;
    int listChanges = 0;
    std::string warning;
    std::map<std::string, std::string> texts;
};

} // namespace Corvane::SonicLoom::Testing
