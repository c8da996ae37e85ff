#include "tools/devsim/ModelCatalog.h"

#include <cctype>
#include <cstdio>
#include <map>

namespace Corvane::DevSim
{
namespace
{
DeviceTraits TraitsOf(const std::string& model)
{
    DeviceTraits t;
    if (model == "ra2")
        t.productId = 44802, t.productName = "SonicLoom 2", t.rateEntity = 79;
    else if (model == "sl4")
        t.productId = 44804, t.productName = "SonicLoom 4", t.rateEntity = 79;
    else if (model == "slex")
        t.productId = 44814, t.productName = "SonicLoom EX", t.rateEntity = 10;
    else if (model == "rack")
        t.productId = 44832, t.productName = "SonicLoom 16", t.rateEntity = 79;
    else if (model == "q6")
        t.productId = 45024, t.productName = "SonicLoom Q6", t.stateWords = 29;
    else if (model == "pb1")
        t.productId = 44928, t.productName = "SonicLoom PB1";
    else if (model == "pb2")
        t.productId = 44944, t.productName = "SonicLoom PB2";
    else if (model == "pb2otg")
        t.productId = 44947, t.productName = "SonicLoom PB2 OTG";
    else if (model == "pb4")
        t.productId = 44912, t.productName = "SonicLoom PB4";
    return t;
}
// The state images of the entity-memory models behind their command entity.
void AttachImage(SimDevice& device, const std::string& model)
{
    using A = ParameterImage::Addressing;
    AudioFunction* audio = device.Audio();
    if (audio == nullptr)
        return;
    if (model == "sl4")
    {
        std::map<uint16_t, uint16_t> bits;
        for (uint16_t f = 4; f <= 15; ++f)
            bits[f] = 1;
        for (uint16_t f : {48,  49,  54,  63,  74,  80,  90,  91,  96,  97,  168,
                           169, 170, 224, 225, 226, 280, 281, 282, 300, 320, 323})
            bits[f] = 1;
        for (uint16_t f : {164, 166, 220, 222, 276, 278})
            bits[f] = 2;
        ParameterImage image(A::FieldLowBits, 512, bits);
        // Inputs 1 and 2 are microphone inputs, 3 and 4 line inputs; inputs 5 to 8 are present.
        const uint16_t kinds[] = {2, 2, 1, 1};
        for (uint16_t k = 0; k < 4; ++k)
        {
            image.Set(50, k, kinds[k]);
            image.Set(74, k, 1);
        }
        audio->AttachImage(79, std::move(image));
    }
    else if (model == "slex")
    {
        std::map<uint16_t, uint16_t> bits;
        for (uint16_t f : {12, 13, 14, 19, 20, 80, 81, 82, 83, 84, 86, 87, 88})
            bits[f] = 1;
        audio->AttachImage(10, ParameterImage(A::FieldHighByte, 256, bits));
    }
    else if (model == "ra2")
        audio->AttachImage(79, ParameterImage(A::FieldHighByte, 128, {}));
}
} // namespace

std::vector<std::shared_ptr<SimDevice>> ModelCatalog::Build(DeviceProfile profile, int sequence)
{
    DeviceTraits traits = TraitsOf(profile.model);
    if (profile.vendorId == 0)
        profile.vendorId = kVendorId;
    if (profile.productId == 0)
        profile.productId = traits.productId;
    traits.productId = profile.productId;
    if (profile.productName.empty())
        profile.productName = traits.productName;
    traits.productName = profile.productName;
    if (profile.serial.empty())
    {
        char serial[32];
        std::snprintf(serial, sizeof serial, "%s-%04d", profile.model.c_str(), sequence);
        profile.serial = serial;
        for (char& c : profile.serial)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::vector<std::shared_ptr<SimDevice>> devices;
    devices.push_back(std::make_shared<SimDevice>(profile, traits));
    AttachImage(*devices.back(), profile.model);
    if (profile.model == "rack")
    {
        // The rack's control processor: its own USB device with the same serial, opened by the
        // host as an audio interface, answering the multistate vendor requests.
        DeviceProfile comm = profile;
        comm.productId = kRackCommunicationId;
        comm.productName = profile.productName + " Control";
        comm.startInDfu = false;
        DeviceTraits t;
        t.productId = comm.productId;
        t.productName = comm.productName;
        t.clocks = false;
        t.streaming = false;
        t.dfu = false;
        t.rackState = true;
        // The device name in the state blocks is the rack's, not its control processor's.
        comm.productName = profile.productName;
        devices.push_back(std::make_shared<SimDevice>(comm, t));
    }
    return devices;
}

} // namespace Corvane::DevSim
