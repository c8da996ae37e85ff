// The initialisation of each level: the level-0 set-up with the level's own sine and cosine kernels
// and table builders.
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/RealFftLevels.h"
#include "signalprocessing/fft/RealFftSetup.h"

namespace Corvane::SignalPrimitives
{
namespace
{

const RealFftTableSet kLevel1Tables = {Level1::VecSin32f, Level1::VecCos32f, BuildComplexTwiddles,
                                       BuildSplitTwiddles, BuildMergeTwiddles};
const RealFftTableSet kLevel2Tables = {Level2::VecSin32f, Level2::VecCos32f, BuildComplexTwiddles,
                                       BuildSplitTwiddles, BuildMergeTwiddles};
// Levels 3 and 4 read the stage twiddles in records of as many k as their vectors hold.
std::uint8_t* EightWideTwiddles(int n, const float* sine, int s, float* destination)
{
    return BuildComplexTwiddles(n, sine, s, destination, 8);
}

std::uint8_t* SixteenWideTwiddles(int n, const float* sine, int s, float* destination)
{
    return BuildComplexTwiddles(n, sine, s, destination, 16);
}

const RealFftTableSet kLevel3Tables = {Level3::VecSin32f, Level3::VecCos32f, EightWideTwiddles,
                                       BuildSplitTwiddles, BuildMergeTwiddles};
const RealFftTableSet kLevel4Tables = {Level4::VecSin32f, Level4::VecCos32f, SixteenWideTwiddles,
                                       BuildSplitTwiddles, BuildMergeTwiddles};

} // namespace

Status Level1::InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                           std::uint8_t* specMemory, std::uint8_t* initBuffer)
{
    return InitRealFftWith(kLevel1Tables, fftRecord, order, flag, hint, specMemory, initBuffer);
}

Status Level2::InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                           std::uint8_t* specMemory, std::uint8_t* initBuffer)
{
    return InitRealFftWith(kLevel2Tables, fftRecord, order, flag, hint, specMemory, initBuffer);
}

Status Level3::InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                           std::uint8_t* specMemory, std::uint8_t* initBuffer)
{
    return InitRealFftWith(kLevel3Tables, fftRecord, order, flag, hint, specMemory, initBuffer);
}

Status Level4::InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                           std::uint8_t* specMemory, std::uint8_t* initBuffer)
{
    return InitRealFftWith(kLevel4Tables, fftRecord, order, flag, hint, specMemory, initBuffer);
}

} // namespace Corvane::SignalPrimitives
