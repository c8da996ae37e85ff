#include "corvaneusblib/src/AnswerGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace Corvane::USB
{
namespace
{

using Pass = AnswerGate::Pass;
using Outcome = AnswerGate::Outcome;

TEST(AnswerGateTest, ATimeOutLetsOneTransferTryUntilOneIsAnswered)
{
    AnswerGate gate;
    EXPECT_EQ(gate.Enter(), Pass::Free);
    EXPECT_EQ(gate.Enter(), Pass::Free);
    gate.Leave(Pass::Free, Outcome::Failed); // a stall says nothing about answering
    EXPECT_TRUE(gate.IsAnswering());
    gate.Leave(Pass::Free, Outcome::TimedOut);
    EXPECT_FALSE(gate.IsAnswering());

    EXPECT_EQ(gate.Enter(), Pass::Trying);
    gate.Leave(Pass::Trying, Outcome::TimedOut);
    EXPECT_EQ(gate.Enter(), Pass::Trying);
    gate.Leave(Pass::Trying, Outcome::Answered);
    EXPECT_TRUE(gate.IsAnswering());
    EXPECT_EQ(gate.Enter(), Pass::Free);
}

// Transfers that come during a try wait for it, and never for more than one further try.
TEST(AnswerGateTest, TransfersDuringATryWaitForItsOutcome)
{
    for (Outcome const outcome : {Outcome::TimedOut, Outcome::Answered})
    {
        AnswerGate gate;
        gate.Leave(gate.Enter(), Outcome::TimedOut);
        ASSERT_EQ(gate.Enter(), Pass::Trying);
        std::vector<std::future<Pass>> waiting;
        for (int i = 0; i < 4; ++i)
            waiting.push_back(std::async(std::launch::async, [&gate] { return gate.Enter(); }));
        for (auto& pass : waiting)
            EXPECT_EQ(pass.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        gate.Leave(Pass::Trying, outcome);

        int trying = 0, refused = 0, free = 0;
        for (auto& pass : waiting)
        {
            switch (pass.get())
            {
            case Pass::Trying:
                ++trying;
                break;
            case Pass::Refused:
                ++refused;
                break;
            case Pass::Free:
                ++free;
                break;
            }
        }
        if (outcome == Outcome::Answered)
        {
            EXPECT_EQ(free, 4);
        }
        else
        {
            EXPECT_EQ(trying, 1);
            EXPECT_EQ(refused, 3);
        }
    }
}

} // namespace
} // namespace Corvane::USB
