#include "jucecorvanelib/src/widgets/TextBoxControlled.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"

#include <boost/signals2/signal.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{

struct TextBoxControlled::UpdatedSignal
{
    boost::signals2::signal<void(const std::string&)> signal;
};

TextBoxControlled::TextBoxControlled(const std::string& name, const STextBoxAttribute& attributes,
                                     std::uint32_t paramId, DeclarativeUI::SShared& shared)
    : TextBox(name, attributes), IViewControlled(shared.generator, {paramId}, this)
{
    IParameterController& controller = GetParameterController(kDefaultParam);
    if (!controller.IsRawValue())
    {
        if (!controller.IsDiscrete())
            throw CException(name + ": TextBox parameter must be data or discrete.", SL_SOURCE_FILE,
                             __LINE__);
        if (!IsNumberType(GetDataType()))
            throw CException(
                name + ": TextBox with discrete param must have data-type=\"dec\" or data-type=\"hex\".",
                SL_SOURCE_FILE, __LINE__);
    }
    UpdateViewFromModel(kDefaultParam);
}

TextBoxControlled::~TextBoxControlled()
{
    if (updated)
        RemoveSignal("TextUpdated");
}

bool TextBoxControlled::RegisterSignalImpl(const std::string& name)
{
    if (name != "TextUpdated")
        return TextBox::RegisterSignalImpl(name);
    if (!updated)
        updated = std::make_unique<UpdatedSignal>();
    RegisterSignal(name, DeclarativeUI::e_void_string, &updated->signal);
    return true;
}

void TextBoxControlled::NotifyTextChanged()
{
    TextBox::NotifyTextChanged();
    IParameterController& controller = GetParameterController(kDefaultParam);
    if (!changeGesture && Ready())
    {
        controller.BeginEdit();
        changeGesture = true;
    }
    if (controller.IsRawValue())
    {
        std::string bytes = EncodeText(GetText(), GetDataType());
        bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(controller.GetDataSize(), 0)), '\0');
        controller.SetStringValue(bytes, true);
        return;
    }

    const std::string text = GetText();
    // A text set around the pipeline may not be a number: it is shown as the parameter again,
    // like an empty one.
    char* end = nullptr;
    errno = 0;
    const long read = text.empty() || text.size() >= 10
                          ? 0
                          : std::strtol(text.c_str(), &end, GetDataType() == TextDataType::Hex ? 16 : 10);
    if (text.empty() || text.size() >= 10 || end == text.c_str())
    {
        UpdateViewFromModel(controller.id);
        return;
    }
    const long value = read - GetDiscreteOffset();
    const int count = controller.GetDiscreteValueCount();
    long index = value >= count ? count - 1 : value;
    const bool outOfRange = value >= count || index < 0;
    index = std::max(index, 0l);
    const float normalised =
        count - 1 == 0 ? 0.0f : static_cast<float>(index) / static_cast<float>(count - 1);
    SetNotifiedParamsValue(outOfRange, normalised);
}

void TextBoxControlled::NotifyTextValidated(bool success)
{
    TextBox::NotifyTextValidated(success);
    if (changeGesture)
    {
        GetParameterController(kDefaultParam).EndEdit();
        changeGesture = false;
    }
}

void TextBoxControlled::UpdateViewFromModel(std::uint32_t)
{
    IParameterController& controller = GetParameterController(kDefaultParam);
    std::string text;
    if (controller.IsRawValue())
    {
        // Read whole: a number such as 256 holds a zero byte before its end.
        const auto size = static_cast<std::size_t>(std::max<std::int64_t>(controller.GetDataSize(), 0));
        const auto* bytes = reinterpret_cast<const char*>(controller.GetRawValue());
        text =
            DecodeText(bytes != nullptr ? std::string_view(bytes, size) : std::string_view(), GetDataType());
    }
    else if (controller.IsDiscrete())
    {
        const int count = controller.GetDiscreteValueCount();
        int index = 0;
        if (count >= 1)
            index = std::max(
                0, std::min(count - 1, static_cast<int>(controller.GetValue() * static_cast<float>(count))));
        const auto shown = static_cast<std::uint32_t>(index + GetDiscreteOffset());
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, GetDataType() == TextDataType::Hex ? "0x%x" : "%u",
                      static_cast<unsigned>(shown));
        text = buffer;
    }
    if (text.empty() && ForcesEmptyText() && !IsCurrentlyEditing())
        text = GetEmptyText();
    if (text != GetText())
    {
        SetText(text);
        ShowModelTextInEditor();
        repaint();
    }
    if (updated)
        updated->signal(GetText());
}

} // namespace Corvane::JuceCorvaneLib
