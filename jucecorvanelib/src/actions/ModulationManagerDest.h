#pragma once

namespace Corvane::JuceCorvaneLib
{

// What the modulation manager asks of a destination widget: which entries of its parameter list
// show the amount, the activation and the assignment, its destination index, the neutral amount,
// and whether it edits the selected source's amount. No virtual destructor: implementers are
// base parts of widgets and are never deleted through this interface.
class ModulationManagerDest
{
public:
    virtual int GetAmountParamSlot() = 0;
    // -1 when there is none.
    virtual int GetActivatedParamSlot() = 0;
    // -1 when there is none.
    virtual int GetDestAssignedParamSlot() = 0;
    virtual void SetModulationDestIndex(int index) = 0;
    virtual float GetNeutralAmount() = 0;
    virtual void SetModulationEditable(bool editable) = 0;

protected:
    ~ModulationManagerDest() = default;
};

} // namespace Corvane::JuceCorvaneLib
