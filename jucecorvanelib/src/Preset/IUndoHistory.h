#pragma once

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The history of an undo system: entries 0 to GetLastIndex, the current one being the entry
// that undo reverts; the undo panel and the history list read and move it.
class IUndoHistory
{
public:
    virtual ~IUndoHistory() = default;

    virtual std::int32_t GetCurrentIndex() const = 0;
    virtual std::int32_t GetLastIndex() const = 0;
    virtual std::string GetDescription(std::int32_t index) const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual void GoTo(std::int32_t index) = 0;
};

} // namespace Corvane::JuceCorvaneLib
