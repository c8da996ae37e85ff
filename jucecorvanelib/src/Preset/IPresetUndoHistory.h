#pragma once

// The product's undo history as the preset manager uses it: conversions and slot loads are
// grouped into one transaction each when none is open yet.

#include <string>

namespace Corvane::JuceCorvaneLib
{

class IPresetUndoHistory
{
public:
    virtual ~IPresetUndoHistory() = default;

    virtual bool IsTransactionOpen() const = 0;
    virtual void OpenTransaction(const std::string& name, bool flag) = 0;
    virtual void CloseTransaction(bool flag) = 0;
};

} // namespace Corvane::JuceCorvaneLib
