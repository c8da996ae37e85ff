#pragma once
// Test fixture of the audio-interface requests: an interface opened on the fake library, with the
// requests of the opening forgotten. A fixture that needs a furnished device sets it up in
// PrepareDevice, before the library is installed.

#include "FakeLibusb.h"
#include "corvaneusblib/src/LibusbAudioInterface.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvane::USB::Testing
{

class OpenedAudioInterface : public testing::Test
{
protected:
    void SetUp() override
    {
        fake = std::make_shared<FakeLibusb>();
        PrepareDevice(*fake);
        LibusbWrapper::InstallLibusb(fake);
        audio = std::make_unique<LibusbAudioInterface>(InterfaceDescriptor(), &record);
        ASSERT_EQ(audio->Open(NativeDeviceRef{fake->Device()}), Success);
        fake->ClearRequests();
    }
    void TearDown() override
    {
        audio.reset();
        LibusbWrapper::InstallLibusb(nullptr);
    }
    virtual void PrepareDevice(FakeLibusb&) {}

    std::shared_ptr<FakeLibusb> fake;
    DeviceRecord record;
    std::unique_ptr<LibusbAudioInterface> audio;
};

} // namespace Corvane::USB::Testing
