#pragma once

#include "logging/CSingleton.h"

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::FwUpdate
{

class IProgressionListener;

enum ProgressionStatus : int32_t
{
    Checking = 0,
    Uploading = 1,
    Installing = 2,
    InstallingWithoutDetails = 3,
    Done = 4,
    UnknownStatus = 5,
};

// One image of a package run: its weight in the run and the shares of that weight spent
// checking, uploading and installing (they add up to 1).
struct ProgressionStep
{
    std::string name;
    uint64_t weight = 0;
    float check = 0.0f;
    float upload = 0.0f;
    float install = 0.0f;
};

// How far the running firmware update has come: written by the thread that runs the update,
// read by the control center's GUI timer. One process-wide instance (CSingleton) serves every
// updater; a lock keeps readers off the step list while a package run rebuilds it.
class Progression : public CSingleton<Progression>
{
public:
    Progression();
    virtual ~Progression();

    // Throws std::out_of_range for a status outside 0 to 5 once it reaches the overall computation.
    void SetStatus(int32_t status, float progress);
    void AddStep(const ProgressionStep& step);
    void Reset();
    void AdvanceStep();
    // Progress of the current step as the GUI shows it; 2.0 when none can be shown.
    float GetStepProgression() const;
    virtual void SetOutputMode(int mode);
    virtual void Print();

    void AddListener(IProgressionListener* listener);
    void RemoveListener(IProgressionListener* listener);

    int32_t GetStatus() const;
    float GetProgress() const;
    float GetOverall() const;
    uint64_t GetStepIndex() const;
    size_t GetStepCount() const;

    // "Checking" ... "Unknown status"; throws std::out_of_range outside 0 to 5.
    static const std::string& StatusName(int32_t status);

private:
    mutable std::mutex mutex;
    std::list<IProgressionListener*> listeners;
    int outputMode = 0;
    std::vector<ProgressionStep> steps;
    uint64_t stepIndex = 0;
    int32_t status = UnknownStatus;
    float progress = 0.0f;
    uint64_t totalWeight = 0;
    uint64_t doneWeight = 0;
    float overall = 0.0f;
};

} // namespace Corvane::FwUpdate
