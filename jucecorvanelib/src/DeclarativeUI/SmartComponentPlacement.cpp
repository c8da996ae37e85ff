#include "jucecorvanelib/src/DeclarativeUI/SmartComponentPlacement.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

std::string Six(double value)
{
    return XMLUtils::Detail::FixedSix(value);
}

} // namespace

SmartComponentPlacement::SmartComponentPlacement(SmartComponent& component_, SShared& shared_,
                                                 const xml_tools::Node* node_, const xml_tools::Node* style_)
    : component(component_), shared(shared_), node(node_), style(style_), title(component_.GetTitle())
{
}

double SmartComponentPlacement::Evaluate(const xml_tools::Attribute& attribute) const
{
    return XMLUtils::Evaluate({attribute.value(), attribute.value_size()}, &shared.numericConstants);
}

const xml_tools::Attribute* SmartComponentPlacement::Find(const char* name) const
{
    return XMLUtils::GetAttribute(name, node, style);
}

void SmartComponentPlacement::ThrowRequired(const char* name) const
{
    xml_tools::require_attribute(nullptr, SL_SOURCE_FILE, __LINE__, name, title);
    throw CException("unreachable", SL_SOURCE_FILE, __LINE__);
}

double& SmartComponentPlacement::Constant(const char* name) const
{
    return shared.numericConstants[name];
}

void SmartComponentPlacement::SetParentConstants()
{
    const juce::Component* parent = component.getParentComponent();
    if (parent == nullptr)
        return;
    Constant("PW") = parent->getWidth();
    Constant("PH") = parent->getHeight();

    const auto* smartParent = dynamic_cast<const SmartComponent*>(parent);
    if (smartParent == nullptr || smartParent->GetSmartChildren().empty())
        return;
    // The child added last, by pointer: a lookup by name would find the first of two children of
    // that name.
    const SmartComponent* sibling = smartParent->GetLastSmartChild();
    if (sibling == nullptr)
        throw CException("Error when getting previous component of component " + title, SL_SOURCE_FILE,
                         __LINE__);
    const juce::Rectangle<int> b = sibling->getBounds();
    Constant("PXB") = b.getX();
    Constant("PXE") = b.getX() + b.getWidth();
    Constant("PXC") = b.getX() + b.getWidth() / 2;
    Constant("PYB") = b.getY();
    Constant("PYE") = b.getY() + b.getHeight();
    Constant("PYC") = b.getY() + b.getHeight() / 2;
}

void SmartComponentPlacement::ReadNaturalSize(const std::optional<std::string>& backgroundImage)
{
    if (!backgroundImage)
    {
        naturalWidth = component.getWidth();
        naturalHeight = component.getHeight();
        return;
    }
    naturalWidth = -1.0;
    naturalHeight = -1.0;
    const std::string& image = *backgroundImage;
    if (image.size() >= 4 && image.compare(image.size() - 4, 4, ".svg") == 0)
    {
        // A file that is no readable drawing gives no size, like an unreadable image.
        if (juce::Drawable* drawing = CSingleton<CorvaneImageManager>::getInstance()->GetDrawable(image))
        {
            const juce::Rectangle<float> bounds = drawing->getDrawableBounds();
            naturalWidth = bounds.getWidth();
            naturalHeight = bounds.getHeight();
        }
        return;
    }
    int imageWidth = 0;
    int imageHeight = 0;
    if (component.GetImageDimensions("bg-image", imageWidth, imageHeight))
    {
        naturalWidth = imageWidth;
        naturalHeight = imageHeight;
    }
}

void SmartComponentPlacement::ReadPositionAndSize()
{
    const xml_tools::Attribute* offsetX = Find("offset-x");
    const xml_tools::Attribute* offsetY = Find("offset-y");
    double defaultWidth = naturalWidth;
    double defaultHeight = naturalHeight;
    if (offsetX == nullptr && offsetY == nullptr)
    {
        x = -1.0;
        y = -1.0;
    }
    else
    {
        x = offsetX != nullptr ? Constant("PXE") + Evaluate(*offsetX) : Constant("PXB");
        y = offsetY != nullptr ? Constant("PYE") + Evaluate(*offsetY) : Constant("PYB");
        defaultWidth = Constant("PXE") - Constant("PXB");
        defaultHeight = Constant("PYE") - Constant("PYB");
    }

    const xml_tools::Attribute* absoluteX = Find("x");
    const xml_tools::Attribute* absoluteY = Find("y");
    const xml_tools::Attribute* centreX = Find("rizovi-x");
    const xml_tools::Attribute* centreY = Find("rizovi-y");
    xCentred = centreX != nullptr && absoluteX == nullptr && offsetX == nullptr;
    if (xCentred)
        x = Evaluate(*centreX);
    yCentred = centreY != nullptr && absoluteY == nullptr && offsetY == nullptr;
    if (yCentred)
        y = Evaluate(*centreY);
    if (x == -1.0 && absoluteX == nullptr)
        ThrowRequired("x");
    if (absoluteX != nullptr)
        x = Evaluate(*absoluteX);
    if (y == -1.0 && absoluteY == nullptr)
        ThrowRequired("y");
    if (absoluteY != nullptr)
        y = Evaluate(*absoluteY);

    const double parentWidth = Constant("PW");
    Constant("FILL") = xCentred ? 2.0 * std::min(parentWidth - x, x) : parentWidth - x;
    const xml_tools::Attribute* width = Find("w");
    if (defaultWidth == -1.0 && width == nullptr)
        ThrowRequired("w");
    w = defaultWidth;
    if (width != nullptr)
    {
        if (std::string_view(width->value(), width->value_size()) == "scale")
            widthFromHeight = true;
        else
            w = Evaluate(*width);
    }

    const double parentHeight = Constant("PH");
    Constant("FILL") = yCentred ? 2.0 * std::min(parentHeight - y, y) : parentHeight - y;
    const xml_tools::Attribute* height = Find("h");
    if (defaultHeight == -1.0 && height == nullptr)
        ThrowRequired("h");
    h = defaultHeight;
    const auto throwNoNaturalSize = [this]
    {
        throw CException(title + ": 'scale' is available only when using an image to deduce the size.",
                         SL_SOURCE_FILE, __LINE__);
    };
    if (height != nullptr)
    {
        if (std::string_view(height->value(), height->value_size()) == "scale")
        {
            if (!(naturalWidth > 0.0 && naturalHeight > 0.0))
                throwNoNaturalSize();
            if (widthFromHeight)
                throw CException(title + ": can't use 'scale' for both w and h.", SL_SOURCE_FILE, __LINE__);
            h = naturalHeight * w / naturalWidth;
        }
        else
        {
            h = Evaluate(*height);
        }
    }

    if (!(h > 0.0))
        throw CException("Height is negative or null for component " + title + " (h=" + Six(h) + ")",
                         SL_SOURCE_FILE, __LINE__);
    if (widthFromHeight)
    {
        if (!(naturalWidth > 0.0 && naturalHeight > 0.0))
            throwNoNaturalSize();
        w = h * naturalWidth / naturalHeight;
    }
    if (!(w > 0.0))
        throw CException("Width is negative or null for component " + title + " (w=" + Six(w) + ")",
                         SL_SOURCE_FILE, __LINE__);

    if (xCentred)
        x -= w / 2.0;
    if (yCentred)
        y -= h / 2.0;
}

void SmartComponentPlacement::CheckAndApply()
{
    const juce::Component* parent = component.getParentComponent();
    if (shared.checkBounds && component.checkBounds && parent != nullptr)
    {
        if (x < 0.0)
            throw CException("Position X is negative for component " + title + " (x=" + Six(x) + ")",
                             SL_SOURCE_FILE, __LINE__);
        if (y < 0.0)
            throw CException("Position Y is negative for component " + title + " (y=" + Six(y) + ")",
                             SL_SOURCE_FILE, __LINE__);
        const std::string parentName = parent->getName().toStdString();
        if (x + w > parent->getWidth())
            throw CException("Horizontal Bounds Failure: " + title + " (x:" + Six(x) + ",w:" + Six(w) +
                                 ",right:" + Six(x + w) + ")" + " Parent : " + parentName +
                                 " (w:" + std::to_string(parent->getWidth()) + ")\n",
                             SL_SOURCE_FILE, __LINE__);
        if (y + h > parent->getHeight())
            throw CException("Vertical Bounds Failure: " + title + " (y:" + Six(y) + ",h:" + Six(h) +
                                 ",bot:" + Six(y + h) + ")" + " Parent : " + parentName +
                                 " (h:" + std::to_string(parent->getHeight()) + ")\n",
                             SL_SOURCE_FILE, __LINE__);
    }
    using XMLUtils::Detail::Convert;
    component.layoutBounds = {Convert<int>(x), Convert<int>(y), Convert<int>(w), Convert<int>(h)};
    component.setBounds(component.layoutBounds[0], component.layoutBounds[1], component.layoutBounds[2],
                        component.layoutBounds[3]);
    Constant("THIS_W") = component.getWidth();
    Constant("THIS_H") = component.getHeight();
}

void SmartComponentPlacement::ReadExcludedRegion()
{
    if (Find("excluded-region") == nullptr)
        return;
    const std::vector<std::string> parts =
        GetStringListAttribute(shared, "excluded-region", node, style, ",");
    if (parts.size() != 4)
        throw CException("Excluded region must explicit x, y, w & h coordinates for component " + title,
                         SL_SOURCE_FILE, __LINE__);
    const auto evaluate = [this](const std::string& text)
    { return XMLUtils::Evaluate(text, &shared.numericConstants); };
    const double regionWidth = evaluate(parts[2]);
    const double regionHeight = evaluate(parts[3]);
    const double regionX = parts[0] == "c" ? (w - regionWidth) * 0.5 : evaluate(parts[0]);
    const double regionY = parts[1] == "c" ? (h - regionHeight) * 0.5 : evaluate(parts[1]);
    component.excludedRegion = {static_cast<float>(regionX / w), static_cast<float>(regionY / h),
                                static_cast<float>(regionWidth / w), static_cast<float>(regionHeight / h)};
}

void SmartComponentPlacement::ReadPaintingExtension()
{
    const std::vector<std::string> parts =
        GetStringListAttribute(shared, "extend-painting-bounds-by", node, style, ",");
    if (parts.empty())
        return;
    if (parts.size() != 4)
        throw CException("Extended painting bounds must explicit l, t, r & b offsets for component " + title,
                         SL_SOURCE_FILE, __LINE__);
    double offsets[4];
    for (std::size_t i = 0; i < 4; ++i)
        offsets[i] = XMLUtils::Evaluate(parts[i], &shared.numericConstants);
    const auto [left, top, right, bottom] = offsets;
    component.paintingArea = {-left / w, -top / h, 1.0 + (left + right) / w, 1.0 + (top + bottom) / h};
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
