#pragma once

#include <cstdint>

// The constants of the sine and cosine kernels, each written as its IEEE 754 bit pattern so that
// the value is exact by construction. Shared by the scalar model and the kernels of every level.
namespace Corvane::SignalPrimitives::TrigConstants
{

constexpr float F32(std::uint32_t bits)
{
    return __builtin_bit_cast(float, bits);
}

constexpr double F64(std::uint64_t bits)
{
    return __builtin_bit_cast(double, bits);
}

// Single precision, common to the fast paths.
constexpr float kInvPi = F32(0x3ea2f983);
constexpr float kShifter = F32(0x4b400000); // 1.5·2^23
constexpr float kHalfPi = F32(0x3fc90fdb);
constexpr float kHalf = 0.5f;
constexpr float kRangeLimit = F32(0x461c4000); // 10000
constexpr float kTailFiller = 0.75f;

// Sin32fMedium; the π parts are shared with Cos32fMedium's set A and B.
constexpr float kPi4Part1 = F32(0x40490000);
constexpr float kPi4Part2 = F32(0x3a7da000);
constexpr float kPi4Part3 = F32(0x34222000);
constexpr float kPi4Part4 = F32(0x2cb4611a);
constexpr float kPi3High = F32(0x40490fdb);
constexpr float kPi3Mid = F32(0xb3bbbd2e);
constexpr float kPi3Low = F32(0xa7772ced);
constexpr float kSinMedC3 = F32(0xbe2aaaa6);
constexpr float kSinMedC5 = F32(0x3c088766);
constexpr float kSinMedC7 = F32(0xb94fb7ff);
constexpr float kSinMedC9 = F32(0x362edef8);
// Cos32fMedium set B coefficients (S3 equals set A's).
constexpr float kCosMedBS5 = F32(0x3c088764);
constexpr float kCosMedBS7 = F32(0xb94fb6cf);
constexpr float kCosMedBS9 = F32(0x362ec335);

// Sin32fLow and Cos32fLow.
constexpr float kPi3Part3Low = F32(0x34222169); // third part of the three-part π
constexpr float kLowC1 = F32(0x3f7ff87c);
constexpr float kSinLowC3 = F32(0xbe29e72f);
constexpr float kCosLowC3 = F32(0xbe29e73f);
constexpr float kLowC5 = F32(0x3bf84524);

// Sin32fHigh and Cos32fHigh, evaluated in double.
constexpr double kPiHi35 = F64(0x400921fb54440000);
constexpr double kPiLo35 = F64(0x3d968c234c4c6629);
constexpr double kHighC3 = F64(0xbfc55554bc836587);
constexpr double kHighC5 = F64(0x3f8110ed3804ca96);
constexpr double kHighC7 = F64(0xbf29f6ffeea73463);
constexpr double kHighC9 = F64(0x3ec5dbdf0e4c7dee);

// Large-argument path of the single-precision kernels.
constexpr float kStepBias = F32(0x47400000); // 1.5·2^15
constexpr float kTwoPi = F32(0x40c90fdb);
constexpr float kTwoPiHigh12 = F32(0x40c91000);
constexpr float kTwoPiSplitLow = F32(0xb795777a);
constexpr float kTwoPiFmaLow = F32(0xb43bbd2e);
constexpr float kStepSinR3 = F32(0xbe2aaaab);
constexpr float kStepSinR5 = F32(0x3c08885c);
constexpr float kStepCosR2 = F32(0xbf000000);
constexpr float kStepCosR4 = F32(0x3d2aaa7c);

// Double precision.
constexpr double kShifter52 = F64(0x4338000000000000); // 1.5·2^52
constexpr double k256OverPi = F64(0x40545f306dc9c883);
constexpr double kPi256P1 = F64(0x3f8921fb54400000);
constexpr double kPi256P2 = F64(0x3d60b4611a600000);
constexpr double kPi256P3 = F64(0x3b33198a2e037073);
constexpr double kStepFastLimit = F64(0x40f000000e4db24c); // 65536.00349206588
constexpr double k16OverPi = F64(0x40145f306dc9c883);
constexpr double kPi16Q1 = F64(0x3fc921fb54442d18);
constexpr double kPi16Q2 = F64(0x3c61a62633000000);
constexpr double kPi16Q3 = F64(0x3a645c06e0e68948);
constexpr double kTwoTo24 = F64(0x4170000000000000);
constexpr double kTwoTo23 = F64(0x4160000000000000);
constexpr double kA3 = F64(0xbfc5555555555555);
constexpr double kA5 = F64(0x3f8111111110e99d);
constexpr double kA7 = F64(0xbf2a01a00ed01ede);
constexpr double kA9 = F64(0x3ec71c97d22a73dd);
constexpr double kB2 = F64(0xbfdffffffffffffc);
constexpr double kB4 = F64(0x3fa555555554e8d6);
constexpr double kB6 = F64(0xbf56c16c075d73f8);
constexpr double kB8 = F64(0x3ef9ffd7d9d749bc);

// Wide reduction and step evaluation.
constexpr double kShifter43 = F64(0x42a8000000000000);
constexpr double kTwoPiHigh = F64(0x401921fb54442d18);
constexpr double kTwoPiLow = F64(0x3cb1a62633145c07);
constexpr double kTwoToMinus52 = F64(0x3cb0000000000000);
constexpr double kTwoToMinus104 = F64(0x3970000000000000);
constexpr double kStepS3 = F64(0xbfc5555555554448);
constexpr double kStepS5 = F64(0x3f81110fabb3551c);
constexpr double kStepC2 = F64(0xbfe0000000000000);
constexpr double kStepC4 = F64(0x3fa5555555554ccf);
constexpr double kStepC6 = F64(0xbf56c16ab163b2d7);

// Scalar lane routines of the low-accuracy double kernels.
constexpr double k4OverPi = F64(0x3ff45f306dc9c883);
constexpr double kPi4D1 = F64(0x3fe921fa00000000);
constexpr double kPi4D2 = F64(0x3ea5444300000000);
constexpr double kPi4D3 = F64(0xbd373dca00000000);
constexpr double kPi4D4 = F64(0xbbf3b39a00000000);
constexpr double kPi4D5 = F64(0x3a845c06e0e68948);
constexpr double kSplitter26 = F64(0x4198000000000000);
constexpr double kPi4High = F64(0x3fe921fb40000000);
constexpr double kPi4Low = F64(0x3e64442d18469899);
constexpr double k32OverPi = F64(0x40245f306dc9c883);
constexpr double kPi32E1 = F64(0x3fb921fb54400000);
constexpr double kPi32E2 = F64(0x3d90b4611a600000);
constexpr double kPi32E3 = F64(0x3b63198a2e037073);
constexpr double kT3 = F64(0xbfc5555555555555);
constexpr double kT5 = F64(0x3f81111111111111);
constexpr double kT7 = F64(0xbf2a01a01a01a01a);
constexpr double kT9 = F64(0x3ec71de3a556c734);
constexpr double kU4 = F64(0x3fa5555555555555);
constexpr double kU6 = F64(0xbf56c16c16c16c17);
constexpr double kU8 = F64(0x3efa01a01a01a01a);

// Sin64fMedium and Sin64fLow.
constexpr double kInvPi64 = F64(0x3fd45f306dc9c883);
constexpr double kPiPart1 = F64(0x400921fb54442d18);
constexpr double kPiPart2 = F64(0x3ca1a62633145c06);
constexpr double kPiPart3 = F64(0x395c1cd129024e09);
constexpr double kSinM3 = F64(0xbfc55555555554a8);
constexpr double kSinM5 = F64(0x3f8111111110a573);
constexpr double kSinM7 = F64(0xbf2a01a019a659dd);
constexpr double kSinM9 = F64(0x3ec71de3806add1a);
constexpr double kSinM11 = F64(0xbe5ae6355aaa4a53);
constexpr double kSinM13 = F64(0x3de60e6bee01d83e);
constexpr double kSinM15 = F64(0xbd69f1517e9f65f0);
constexpr double kL3 = F64(0xbfc55554ad3eaf1f);
constexpr double kL5 = F64(0x3f8110ea968a0185);
constexpr double kL7 = F64(0xbf29f67d9395d587);
constexpr double kL9 = F64(0x3ec5d4567512bbd5);

// Cos64fMedium and Cos64fLow.
constexpr double kHalfPi64 = F64(0x3ff921fb54442d18);
constexpr double kTwoTo52 = F64(0x4330000000000000);
constexpr double kTwoTo52MinusHalf = F64(0x432fffffffffffff);
constexpr double kCosMedLimit4 = F64(0x43300000007ffffe);
constexpr double kTwoToMinus27 = F64(0x3e40000000000000);
constexpr double kCosM3 = F64(0xbfc55555555554a7);
constexpr double kCosM5 = F64(0x3f8111111110a4a8);
constexpr double kCosM7 = F64(0xbf2a01a019a5b87b);
constexpr double kCosM9 = F64(0x3ec71de38030fea0);
constexpr double kCosM11 = F64(0xbe5ae63546002231);
constexpr double kCosM13 = F64(0x3de60e6857a2f220);
constexpr double kCosM15 = F64(0xbd69f0d60811aac8);

} // namespace Corvane::SignalPrimitives::TrigConstants
