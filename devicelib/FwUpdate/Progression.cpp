#include "devicelib/FwUpdate/Progression.h"

#include "devicelib/FwUpdate/IProgressionListener.h"
#include "logging/Log.h"

#include <iostream>
#include <map>

namespace Corvane::FwUpdate
{

Progression::Progression() = default;
Progression::~Progression() = default;

const std::string& Progression::StatusName(int32_t status)
{
    static const std::map<int32_t, std::string> names = {
        {Checking, "Checking"},
        {Uploading, "Uploading"},
        {Installing, "Installing"},
        {InstallingWithoutDetails, "Installing without details"},
        {Done, "Done"},
        {UnknownStatus, "Unknown status"}};
    return names.at(status);
}

void Progression::SetStatus(int32_t newStatus, float newProgress)
{
    std::list<IProgressionListener*> told;
    ProgressionStep step;
    uint64_t index = 0;
    size_t count = 0;
    float overallNow = 0.0f;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A NaN compares unequal to everything; it counts as "nothing changed" as well.
        const bool statusDiffers = newStatus != status;
        const bool progressDiffers = newProgress < progress || newProgress > progress;
        if (!statusDiffers && !progressDiffers)
            return;
        if (!statusDiffers && newProgress != newProgress)
            return;
        status = newStatus;
        progress = newProgress;
        if (totalWeight == 0 || stepIndex >= steps.size())
            return;
        WriteLog("usb.update.progression", ELogLevel::Notice, "Status: ", StatusName(newStatus),
                 ", Progression: ", newProgress * 100, "%");
        const ProgressionStep& current = steps[stepIndex];
        const double w = static_cast<double>(current.weight);
        double f = 0.0;
        bool computed = true;
        switch (newStatus)
        {
        case Checking:
            f = w * newProgress * current.check + doneWeight;
            break;
        case Uploading:
            f = (current.upload * newProgress + current.check) * w + doneWeight;
            break;
        case Done:
            f = w + doneWeight;
            break;
        case Installing:
        case InstallingWithoutDetails:
            f = (current.upload + current.check + current.install * newProgress) * w + doneWeight;
            break;
        default:
            computed = false;
            break;
        }
        if (computed)
            overall = static_cast<float>(f / static_cast<double>(totalWeight));
        told = listeners;
        step = current;
        index = stepIndex;
        count = steps.size();
        overallNow = overall;
    }
    for (IProgressionListener* listener : told)
        listener->ProgressionChanged(newStatus, index, step, count, newProgress, overallNow);
}

void Progression::AddStep(const ProgressionStep& step)
{
    std::lock_guard<std::mutex> lock(mutex);
    steps.push_back(step);
    totalWeight += step.weight;
    if (!step.name.empty())
        WriteLog("usb.update", ELogLevel::Notice, "Package #", steps.size(), ", name:", step.name,
                 ", weight:", totalWeight == 0 ? 0.0 : static_cast<double>(step.weight) * 100 / totalWeight,
                 ", check:", step.check * 100, "%, upload:", step.upload * 100,
                 "%, install:", step.install * 100, "%");
}

void Progression::Reset()
{
    std::lock_guard<std::mutex> lock(mutex);
    steps.clear();
    stepIndex = 0;
    status = UnknownStatus;
    progress = 0.0f;
    totalWeight = 0;
    doneWeight = 0;
    overall = 0.0f;
}

void Progression::AdvanceStep()
{
    std::lock_guard<std::mutex> lock(mutex);
    ++stepIndex;
    doneWeight = 0;
    for (uint64_t i = 0; i < stepIndex && i < steps.size(); ++i)
        doneWeight += steps[i].weight;
    status = UnknownStatus;
    progress = 0.0f;
}

float Progression::GetStepProgression() const
{
    std::lock_guard<std::mutex> lock(mutex);
    if (stepIndex >= steps.size())
        return 2.0f;
    const ProgressionStep& current = steps[stepIndex];
    switch (status)
    {
    case Done:
        return 1.0f;
    case Installing:
        return current.install * progress + current.upload;
    case Uploading:
        return current.upload * progress;
    default:
        return 2.0f;
    }
}

void Progression::SetOutputMode(int mode)
{
    std::lock_guard<std::mutex> lock(mutex);
    outputMode = mode;
}

void Progression::Print()
{
    int mode;
    int32_t current;
    float value;
    {
        std::lock_guard<std::mutex> lock(mutex);
        mode = outputMode;
        current = status;
        value = progress;
    }
    if (mode == 1)
        std::cout << "Status: " << StatusName(current) << ", Progression:" << value << std::endl;
    else
        WriteLog("usb.update.progression", ELogLevel::Notice, "Status: ", StatusName(current),
                 ", Progression: ", value);
}

void Progression::AddListener(IProgressionListener* listener)
{
    std::lock_guard<std::mutex> lock(mutex);
    listeners.push_back(listener);
}

void Progression::RemoveListener(IProgressionListener* listener)
{
    std::lock_guard<std::mutex> lock(mutex);
    listeners.remove(listener);
}

int32_t Progression::GetStatus() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return status;
}

float Progression::GetProgress() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return progress;
}

float Progression::GetOverall() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return overall;
}

uint64_t Progression::GetStepIndex() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return stepIndex;
}

size_t Progression::GetStepCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return steps.size();
}

} // namespace Corvane::FwUpdate
