#include "corvaneusblib/src/CoreAudioInterface.h"
#include "ClockDevice.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "platform/coreaudio/AudioObjectBackend.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <tuple>

using namespace Corvane::USB;
using namespace Corvane::USB::Testing;
using Corvane::Testing::LogCapture;
using namespace Corvane::Platform;

namespace
{

// A platform audio-object service that answers what a test wrote into it.
class ScriptedAudioObjects : public AudioObjectBackend
{
public:
    using Key = std::tuple<AudioObjectID, uint32_t, uint32_t>;

    template <class T>
    void Set(AudioObjectID object, uint32_t selector, const T& value, uint32_t scope = ScopeGlobal)
    {
        properties[{object, selector, scope}] = std::string(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    void SetText(AudioObjectID object, uint32_t selector, const std::string& text)
    {
        properties[{object, selector, ScopeGlobal}] = text;
    }
    void SetList(AudioObjectID object, uint32_t selector, const std::vector<uint32_t>& ids)
    {
        properties[{object, selector, ScopeGlobal}] =
            std::string(reinterpret_cast<const char*>(ids.data()), ids.size() * sizeof(uint32_t));
    }
    // A device as the platform lists it.
    void AddDevice(AudioObjectID id, const std::string& uid, const std::string& model)
    {
        devices.push_back(id);
        SetList(kAudioObjectSystemObject, kAudioHardwarePropertyDevices, devices);
        AudioBufferList list;
        list.mNumberBuffers = 1;
        Set(id, kAudioDevicePropertyStreamConfiguration, list, ScopeInput);
        SetText(id, kAudioDevicePropertyDeviceUID, uid);
        SetText(id, kAudioDevicePropertyModelUID, model);
    }

    bool HasProperty(AudioObjectID object, const AudioObjectPropertyAddress& a) override
    {
        return properties.count({object, a.mSelector, a.mScope}) != 0;
    }
    PlatformStatus GetPropertyDataSize(AudioObjectID object, const AudioObjectPropertyAddress& a,
                                       uint32_t& size) override
    {
        if (auto f = sizeFailures.find(a.mSelector); f != sizeFailures.end())
            return f->second;
        auto it = properties.find({object, a.mSelector, a.mScope});
        if (it == properties.end())
            return StatusUnknownProperty;
        size = static_cast<uint32_t>(it->second.size());
        return StatusOk;
    }
    PlatformStatus GetPropertyData(AudioObjectID object, const AudioObjectPropertyAddress& a, uint32_t& size,
                                   void* data) override
    {
        if (auto f = readFailures.find(a.mSelector); f != readFailures.end())
            return f->second;
        auto it = properties.find({object, a.mSelector, a.mScope});
        if (it == properties.end())
            return StatusUnknownProperty;
        if (size < it->second.size())
            return StatusBadSize;
        std::memcpy(data, it->second.data(), it->second.size());
        size = static_cast<uint32_t>(it->second.size());
        return StatusOk;
    }
    PlatformStatus SetPropertyData(AudioObjectID object, const AudioObjectPropertyAddress& a, uint32_t size,
                                   const void* data) override
    {
        writes.push_back({object, a.mSelector, std::string(static_cast<const char*>(data), size)});
        if (refuseWrites)
            return StatusBadValue;
        properties[{object, a.mSelector, a.mScope}] = std::string(static_cast<const char*>(data), size);
        return StatusOk;
    }

    struct Write
    {
        AudioObjectID object;
        uint32_t selector;
        std::string bytes;
    };
    std::map<Key, std::string> properties;
    std::map<uint32_t, PlatformStatus> sizeFailures;
    std::map<uint32_t, PlatformStatus> readFailures;
    std::vector<AudioObjectID> devices;
    std::vector<Write> writes;
    bool refuseWrites = false;
};

AudioStreamBasicDescription Format(double rate, uint32_t bits)
{
    AudioStreamBasicDescription f;
    f.mSampleRate = rate;
    f.mBitsPerChannel = bits;
    return f;
}

class PlatformDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        UniqueDeviceIdentifier id;
        id.vid = CorvaneVendorId;
        id.pid = 44802;
        id.uid = "0x1";
        id.serial = "SN42";
        id.locationId = "14120000";
        record = std::make_unique<DeviceRecord>(id);
        objects = std::make_shared<ScriptedAudioObjects>();
        audio = std::make_unique<CoreAudioInterface>(InterfaceDescriptor(), record.get(), 50, objects);
    }

    std::unique_ptr<DeviceRecord> record;
    std::shared_ptr<ScriptedAudioObjects> objects;
    std::unique_ptr<CoreAudioInterface> audio;
    const std::string model = "SonicLoomUSB:2f1c:af02";
};

} // namespace

TEST_F(PlatformDevice, IdentificationTextsParse)
{
    struct Case
    {
        std::string uid, model;
        std::string unique, name, maker;
        int32_t vendor, product;
    };
    const Case cases[] = {
        {"a:Maker:Name:SN42:1", "x:ff:1A2B", "SN42", "Name", "Maker", 255, 6699},
        {"a:b:c", "x:ff", "", "", "", 0, 0},
        {"a:b:c:d:e:f", "x:zz:12", "d", "c", "b", 0, 18},
    };
    for (const auto& c : cases)
    {
        const CoreAudioDeviceInfo info = audio->ParseDeviceUids(c.uid, c.model);
        EXPECT_EQ(info.mUniqueId, c.unique) << c.uid;
        EXPECT_EQ(info.DeviceName, c.name);
        EXPECT_EQ(info.Manufacturer, c.maker);
        EXPECT_EQ(info.VendorId, c.vendor) << c.model;
        EXPECT_EQ(info.ProductId, c.product) << c.model;
    }
}

TEST_F(PlatformDevice, MatchesOnModelAndSerialOrLocationTheLastListedFirst)
{
    LogCapture log;
    objects->AddDevice(7, "u:M:Other vendor:SN77:1", "x:1234:af02");
    objects->AddDevice(8, "u:M:Wrong unit:SN99:1", model);
    objects->AddDevice(9, "u:M:Right unit:SN42:1", model);
    objects->AddDevice(10, "u:M:Also right:SN42:1", model);
    audio->FindPlatformDevice();
    objects->Set(10, kAudioDevicePropertyNominalSampleRate, 44100.0);
    objects->Set(9, kAudioDevicePropertyNominalSampleRate, 96000.0);
    uint32_t rate = 0;
    ASSERT_EQ(audio->GetSampleRate(0, 40, rate, 10), Success);
    EXPECT_EQ(rate, 44100u) << "the device listed last wins";
    EXPECT_TRUE(log.Contains("CoreAudio device found for { vid: 0x2f1c, pid: 0xaf02"));
    EXPECT_TRUE(log.Contains("Corvane CoreAudio device UniqueId SN42"));
    EXPECT_FALSE(log.Contains("Corvane CoreAudio device UniqueId SN77"))
        << "another maker's device is skipped";

    // Without a serial the location decides; without both nothing matches.
    UniqueDeviceIdentifier id = record->GetIdentifier();
    id.serial.clear();
    record->SetIdentifier(id);
    objects->AddDevice(11, "u:M:By location:14120000:1", model);
    audio->Close();
    audio->FindPlatformDevice();
    objects->Set(11, kAudioDevicePropertyNominalSampleRate, 48000.0);
    ASSERT_EQ(audio->GetSampleRate(0, 40, rate, 10), Success);
    EXPECT_EQ(rate, 48000u);

    id.locationId.clear();
    record->SetIdentifier(id);
    audio->Close();
    EXPECT_EQ(audio->GetSampleRate(0, 40, rate, 10), GenericFailure);
    EXPECT_TRUE(log.Contains("CoreAudio device not found for "));
}

TEST_F(PlatformDevice, NominalRateAndItsFailures)
{
    objects->AddDevice(5, "u:M:N:SN42:1", model);
    uint32_t rate = 1;
    objects->Set(5, kAudioDevicePropertyNominalSampleRate, 44100.9);
    ASSERT_EQ(audio->GetSampleRate(0, 40, rate, 10), Success);
    EXPECT_EQ(rate, 44100u);

    objects->readFailures[kAudioDevicePropertyNominalSampleRate] = StatusHardwareError;
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio->GetSampleRate(0, 40, rate, 10), Success);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "__coreaudio_backend error: 'hwer'\n");
    EXPECT_EQ(rate, 0u);

    objects->sizeFailures[kAudioDevicePropertyNominalSampleRate] = -50;
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio->GetSampleRate(0, 40, rate, 10), Success);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "__coreaudio_backend error: -50\n");
}

TEST_F(PlatformDevice, ClockSourcesByPosition)
{
    LogCapture log;
    objects->AddDevice(5, "u:M:N:SN42:1", model);
    objects->SetList(5, kAudioDevicePropertyClockSources, {100, 200, 300});
    objects->Set(5, kAudioDevicePropertyClockSource, uint32_t(200));
    uint8_t index = 0;
    ASSERT_EQ(audio->GetSelectedClock(0, 40, index, 10), Success);
    EXPECT_EQ(index, 1);

    ASSERT_EQ(audio->SetSelectedClock(0, 40, 2, 10), Success);
    EXPECT_TRUE(log.Contains("CoreAudio SetSelectedClock called with clock id 300"));
    const size_t writes = objects->writes.size();
    EXPECT_EQ(audio->SetSelectedClock(0, 40, 3, 10), GenericFailure);
    EXPECT_EQ(objects->writes.size(), writes) << "nothing written for an index past the list";

    objects->Set(5, kAudioDevicePropertyClockSource, uint32_t(999));
    EXPECT_EQ(audio->GetSelectedClock(0, 40, index, 10), GenericFailure);
}

TEST_F(PlatformDevice, StreamFormatKeepsTheBitDepth)
{
    objects->AddDevice(5, "u:M:N:SN42:1", model);
    const AudioStreamBasicDescription formats[] = {Format(44100, 24), Format(48000, 16), Format(48000, 24)};
    objects->properties[{5, kAudioDevicePropertyStreamFormats, ScopeGlobal}] =
        std::string(reinterpret_cast<const char*>(formats), sizeof(formats));
    objects->Set(5, kAudioDevicePropertyStreamFormat, Format(44100, 24));
    ASSERT_EQ(audio->SetStreamFormat(0, 40, 48000, 10), Success);
    AudioStreamBasicDescription written;
    ASSERT_EQ(objects->writes.back().bytes.size(), sizeof(written));
    std::memcpy(&written, objects->writes.back().bytes.data(), sizeof(written));
    EXPECT_EQ(written.mSampleRate, 48000.0);
    EXPECT_EQ(written.mBitsPerChannel, 24u);

    objects->Set(5, kAudioDevicePropertyStreamFormat, Format(44100, 32));
    const size_t writes = objects->writes.size();
    EXPECT_EQ(audio->SetStreamFormat(0, 40, 48000, 10), GenericFailure);
    EXPECT_EQ(objects->writes.size(), writes);
}

TEST_F(PlatformDevice, BufferSize)
{
    objects->AddDevice(5, "u:M:N:SN42:1", model);
    uint32_t value = 9;
    EXPECT_EQ(audio->GetASIOBufferSize(6, 0, value, 10), GenericFailure) << "no such property";
    objects->Set(5, kAudioDevicePropertyBufferFrameSize, uint32_t(0));
    EXPECT_EQ(audio->GetASIOBufferSize(6, 0, value, 10), GenericFailure) << "0 frames";
    ASSERT_EQ(audio->SetASIOBufferSize(6, 0, 128, 10), Success);
    ASSERT_EQ(audio->GetASIOBufferSize(6, 0, value, 10), Success);
    EXPECT_EQ(value, 128u);
    objects->refuseWrites = true;
    EXPECT_EQ(audio->SetASIOBufferSize(6, 0, 64, 10), GenericFailure);
}

TEST_F(PlatformDevice, WithoutAPlatformDeviceSettersFallBackToUsb)
{
    auto fake = std::make_shared<FakeLibusb>();
    MakeClockDevice(*fake);
    LibusbWrapper::InstallLibusb(fake);
    ASSERT_EQ(audio->Open(NativeDeviceRef{fake->Device()}), Success);
    EXPECT_FALSE(audio->HasPlatformDevice());
    ASSERT_EQ(audio->SetSelectedClock(0, 40, 1, 10), Success);
    EXPECT_EQ(fake->cur[(std::pair<uint8_t, uint8_t>{40, 1})], std::vector<uint8_t>{2});
    uint32_t rate = 0;
    EXPECT_EQ(audio->GetSampleRate(0, 40, rate, 10), GenericFailure);
    audio->Close();
    LibusbWrapper::InstallLibusb(nullptr);
}

// The default service presents the USB device itself through its clock requests.
TEST(CoreAudioInterface, DefaultBackendIsTheUsbDeviceItself)
{
    auto fake = std::make_shared<FakeLibusb>();
    MakeClockDevice(*fake);
    fake->descriptor.iSerialNumber = 3;
    fake->strings[3] = StringDescriptor(u"SN42");
    LibusbWrapper::InstallLibusb(fake);
    UniqueDeviceIdentifier id;
    id.vid = CorvaneVendorId;
    id.pid = 44802;
    id.uid = "0x1";
    DeviceRecord record(id);
    InterfaceDescriptor control;
    control.bInterfaceClass = 1;
    control.bInterfaceSubClass = 1;
    control.extra = ClockControlBytes();
    {
        CoreAudioInterface audio(control, &record);
        ASSERT_EQ(audio.Open(NativeDeviceRef{fake->Device()}), Success);
        ASSERT_TRUE(audio.HasPlatformDevice());

        uint32_t rate = 0;
        ASSERT_EQ(audio.GetSampleRate(0, 40, rate, 10), Success);
        EXPECT_EQ(rate, 48000u);
        uint8_t index = 9;
        ASSERT_EQ(audio.GetSelectedClock(0, 40, index, 10), Success);
        EXPECT_EQ(index, 0);
        ASSERT_EQ(audio.SetSelectedClock(0, 40, 1, 10), Success);
        EXPECT_EQ(fake->cur[(std::pair<uint8_t, uint8_t>{40, 1})], std::vector<uint8_t>{2});
        fake->cur[{40, 1}] = {1};
        ASSERT_EQ(audio.SetStreamFormat(0, 40, 44100, 10), Success);
        EXPECT_EQ(fake->cur[(std::pair<uint8_t, uint8_t>{10, 1})], Le(44100, 4));
        EXPECT_EQ(audio.SetStreamFormat(0, 40, 32000, 10), GenericFailure)
            << "a rate the clock does not offer";
        uint32_t frames = 0;
        ASSERT_EQ(audio.GetASIOBufferSize(6, 0, frames, 10), Success);
        EXPECT_EQ(frames, 256u);
        ASSERT_EQ(audio.SetASIOBufferSize(6, 0, 64, 10), Success);
        ASSERT_EQ(audio.GetASIOBufferSize(6, 0, frames, 10), Success);
        EXPECT_EQ(frames, 64u);
        audio.Close();
    }
    EXPECT_EQ(fake->OpenHandles(), 0);
    LibusbWrapper::InstallLibusb(nullptr);
}
