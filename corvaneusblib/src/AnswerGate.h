#pragma once

// Whether a device answers its control transfers. After a transfer timed out the device counts
// as not answering until a transfer succeeds again: meanwhile one transfer at a time tries it.
// Transfers that come during a try wait for its end (one time-out at most): they go on when the
// device answered; when it did not, the first of them tries next and the others fail at once.
// So no caller waits for more than two time-outs, however many queue up, and a device that came
// back is found by the next transfer.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Corvane::USB
{

class AnswerGate
{
public:
    enum class Pass
    {
        Free,    // the device answers: any number of transfers at once
        Trying,  // the one transfer that tries a device that does not answer
        Refused, // the device did not answer the try this transfer waited for: fail at once
    };

    enum class Outcome
    {
        Answered,
        TimedOut,
        Failed, // any other failure: tells nothing about answering
    };

    Pass Enter();
    // Ends a transfer that Enter let through (not a refused one); notes its outcome for the thread.
    void Leave(Pass pass, Outcome outcome);
    bool IsAnswering() const;

    // Whether the last transfer of the calling thread went unanswered (timed out, or refused
    // since the device does not answer): lets a caller several layers up, which sees only a
    // failure, stop asking the same device.
    static bool LastOnThisThreadTimedOut();
    static void NoteOnThisThread(Outcome outcome);

private:
    mutable std::mutex mutex_;
    std::condition_variable tryEnded_;
    bool answering_ = true;
    bool trying_ = false;
    std::uint64_t triesEnded_ = 0;
};

} // namespace Corvane::USB
