// One thread writes a parameter's value while others read it, as the GUI thread does against the
// sender and the state controllers' poll threads. Run under the thread and address sanitizers.

#include "slcc/src/Controller/ParamValue.h"
#include "slcc/src/Controller/SUSBParameterInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using Corvane::ParamValue;
using Corvane::SUSBParameterInfo;

namespace
{

// The texts written: in place (up to 8 bytes) and on the heap, of different sizes, so that a write
// moves the value between its two stores and reallocates its buffer.
const std::vector<std::string> kTexts = {std::string(3, 'a'), std::string(12, 'b'), std::string(40, 'c'),
                                         std::string(8, 'd')};

// A reading is whole when it is one of the written texts or one of the written floats.
bool Whole(const std::string& bytes, std::uint32_t type)
{
    if (type == ParamValue::kType_Float)
        return bytes.size() == sizeof(float);
    for (const auto& t : kTexts)
        if (bytes == t)
            return true;
    return false;
}

TEST(ParamValueThreads, ReadersOnOtherThreadsNeverSeeAHalfWrittenValue)
{
    SUSBParameterInfo info;
    info.value.SetBytes(kTexts[0].data(), kTexts[0].size());
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};

    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back(
            [&, r]
            {
                while (!stop)
                {
                    if (r == 0)
                    {
                        // The poll thread's way: the whole description copied.
                        const SUSBParameterInfo copy = info;
                        if (!Whole(copy.value.CopyBytes(), copy.value.GetType()))
                            ++torn;
                    }
                    else if (r == 1)
                    {
                        const std::string bytes = info.value.CopyBytes();
                        if (!Whole(bytes, bytes.size() == sizeof(float) ? ParamValue::kType_Float
                                                                        : ParamValue::kType_Data))
                            ++torn;
                    }
                    else
                    {
                        const ParamValue copy(info.value);
                        if (copy.GetType() == ParamValue::kType_Float && copy.GetFloat() != 0.5f)
                            ++torn;
                    }
                }
            });

    // The GUI thread's part: texts of every size and a float in turn.
    for (int i = 0; i < 20000; ++i)
    {
        const std::string& text = kTexts[static_cast<std::size_t>(i) % kTexts.size()];
        if (i % 5 == 4)
        {
            const float half = 0.5f;
            info.value.SetData(&half, ParamValue::kType_Float, sizeof half);
        }
        else
            info.value.SetBytes(text.data(), text.size());
        if (i % 7 == 0)
            info.value = ParamValue(info.value);
    }
    stop = true;
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
