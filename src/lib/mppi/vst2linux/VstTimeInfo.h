#pragma once

// Transport and tempo that a host answers HostOpcode_GET_TIME with.

#include <cstddef>
#include <cstdint>

namespace mppi
{
namespace vst2
{

// Bits of VstTimeInfo::flags; the *_VALID bits are also what the plug-in asks for.
enum TimeFlag : int32_t
{
	TimeFlag_TRANSPORT_CHANGED = 1 << 0,
	TimeFlag_TRANSPORT_PLAYING = 1 << 1,
	TimeFlag_TRANSPORT_CYCLE_ACTIVE = 1 << 2,
	TimeFlag_TRANSPORT_RECORDING = 1 << 3,
	TimeFlag_AUTOMATION_WRITING = 1 << 6,
	TimeFlag_AUTOMATION_READING = 1 << 7,
	TimeFlag_NANOS_VALID = 1 << 8,
	TimeFlag_PPQ_POS_VALID = 1 << 9,
	TimeFlag_TEMPO_VALID = 1 << 10,
	TimeFlag_BARS_VALID = 1 << 11,
	TimeFlag_CYCLE_POS_VALID = 1 << 12,
	TimeFlag_TIME_SIG_VALID = 1 << 13,
	TimeFlag_SMPTE_VALID = 1 << 14,
	TimeFlag_CLOCK_VALID = 1 << 15
};

struct VstTimeInfo
{
	double samplePos;                      // always valid
	double sampleRate;                     // always valid
	double nanoSeconds;                    // system time
	double ppqPos;                         // position in quarter notes
	double tempo;                          // beats per minute
	double barStartPos;                    // last bar's start, in quarter notes
	double cycleStartPos;
	double cycleEndPos;
	int32_t timeSigNumerator;
	int32_t timeSigDenominator;
	int32_t smpteOffset;
	int32_t smpteFrameRate;
	int32_t samplesToNextClock;
	int32_t flags;                         // TimeFlag bits
};

static_assert(offsetof(VstTimeInfo, samplePos) == 0);
static_assert(offsetof(VstTimeInfo, sampleRate) == 8);
static_assert(offsetof(VstTimeInfo, nanoSeconds) == 16);
static_assert(offsetof(VstTimeInfo, ppqPos) == 24);
static_assert(offsetof(VstTimeInfo, tempo) == 32);
static_assert(offsetof(VstTimeInfo, barStartPos) == 40);
static_assert(offsetof(VstTimeInfo, cycleStartPos) == 48);
static_assert(offsetof(VstTimeInfo, cycleEndPos) == 56);
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(VstTimeInfo, timeSigDenominator) == 68);
static_assert(offsetof(VstTimeInfo, smpteOffset) == 72);
static_assert(offsetof(VstTimeInfo, smpteFrameRate) == 76);
static_assert(offsetof(VstTimeInfo, samplesToNextClock) == 80);
static_assert(offsetof(VstTimeInfo, flags) == 84);
static_assert(sizeof(VstTimeInfo) == 88);

}  // namespace vst2
}  // namespace mppi
