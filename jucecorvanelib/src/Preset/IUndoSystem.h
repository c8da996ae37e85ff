#pragma once

#include "jucecorvanelib/src/Preset/IUndoHistory.h"

namespace Corvane::JuceCorvaneLib
{

// An undo system as the preset manager hands it out: its history, and listeners told after
// every change of it (on the message thread). No product of this system provides one yet.
class IUndoSystem
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void UndoSystemChanged() = 0;
    };

    virtual ~IUndoSystem() = default;

    virtual void AddListener(Listener* listener) = 0;
    virtual void RemoveListener(Listener* listener) = 0;
    virtual IUndoHistory& GetHistory() = 0;
};

} // namespace Corvane::JuceCorvaneLib
