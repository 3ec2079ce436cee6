#pragma once

// What the plug-in tells the host about one input or output channel
// (EffOpcode_GET_INPUT_PROPERTIES, EffOpcode_GET_OUTPUT_PROPERTIES).

#include <cstddef>
#include <cstdint>

namespace mppi
{
namespace vst2
{

// Bits of VstPinProperties::flags.
enum PinFlag : int32_t
{
	PinFlag_IS_ACTIVE = 1 << 0,
	PinFlag_IS_STEREO = 1 << 1,            // this channel and the next form a pair
	PinFlag_USE_SPEAKER = 1 << 2           // arrangementType is valid
};

// Values of VstPinProperties::arrangementType (the first two of the table).
enum SpeakerArr : int32_t
{
	SpeakerArr_MONO = 0,
	SpeakerArr_STEREO = 1
};

struct VstPinProperties
{
	char label[64];                        // StrLen_LABEL
	int32_t flags;                         // PinFlag bits
	int32_t arrangementType;               // SpeakerArr
	char shortLabel[8];                    // StrLen_SHORT_LABEL
	char future[48];
};

static_assert(offsetof(VstPinProperties, label) == 0);
static_assert(offsetof(VstPinProperties, flags) == 64);
static_assert(offsetof(VstPinProperties, arrangementType) == 68);
static_assert(offsetof(VstPinProperties, shortLabel) == 72);
static_assert(offsetof(VstPinProperties, future) == 80);
static_assert(sizeof(VstPinProperties) == 128);

}  // namespace vst2
}  // namespace mppi
