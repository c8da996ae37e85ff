#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IPointerWarp.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::Testing
{

// While it lives, the process's pointer warp only writes down its calls: "detach",
// "warp(x,y)", "attach".
class FakePointerWarp
{
public:
    FakePointerWarp() : recorder(std::make_shared<Recorder>()), saved(DeclarativeUI::IPointerWarp::Shared())
    {
        DeclarativeUI::IPointerWarp::SetShared(recorder);
    }
    ~FakePointerWarp() { DeclarativeUI::IPointerWarp::SetShared(saved); }
    FakePointerWarp(const FakePointerWarp&) = delete;
    FakePointerWarp& operator=(const FakePointerWarp&) = delete;

    const std::vector<std::string>& Calls() const { return recorder->calls; }
    void Clear() { recorder->calls.clear(); }

private:
    struct Recorder : DeclarativeUI::IPointerWarp
    {
        void Warp(float x, float y) override { calls.push_back("warp(" + Number(x) + "," + Number(y) + ")"); }
        void Associate(bool attached) override { calls.push_back(attached ? "attach" : "detach"); }
        static std::string Number(float v)
        {
            const long whole = static_cast<long>(v);
            return static_cast<float>(whole) == v ? std::to_string(whole) : std::to_string(v);
        }
        std::vector<std::string> calls;
    };

    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<DeclarativeUI::IPointerWarp> saved;
};

} // namespace Corvane::JuceCorvaneLib::Testing
