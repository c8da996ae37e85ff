#include "corvaneusblib/src/AnswerGate.h"

namespace Corvane::USB
{

namespace
{
thread_local bool lastTimedOut = false;
}

bool AnswerGate::LastOnThisThreadTimedOut()
{
    return lastTimedOut;
}

void AnswerGate::NoteOnThisThread(Outcome outcome)
{
    lastTimedOut = outcome == Outcome::TimedOut;
}

AnswerGate::Pass AnswerGate::Enter()
{
    std::unique_lock lock(mutex_);
    if (answering_)
        return Pass::Free;
    if (!trying_)
    {
        trying_ = true;
        return Pass::Trying;
    }
    // The try under way ends within its own time-out.
    const std::uint64_t seen = triesEnded_;
    tryEnded_.wait(lock, [&] { return triesEnded_ != seen; });
    if (answering_)
        return Pass::Free;
    if (!trying_)
    {
        trying_ = true;
        return Pass::Trying;
    }
    return Pass::Refused;
}

void AnswerGate::Leave(Pass pass, Outcome outcome)
{
    NoteOnThisThread(outcome);
    std::lock_guard lock(mutex_);
    if (outcome == Outcome::TimedOut)
        answering_ = false;
    else if (outcome == Outcome::Answered)
        answering_ = true;
    if (pass == Pass::Trying)
    {
        trying_ = false;
        ++triesEnded_;
        tryEnded_.notify_all();
    }
}

bool AnswerGate::IsAnswering() const
{
    std::lock_guard lock(mutex_);
    return answering_;
}

} // namespace Corvane::USB
