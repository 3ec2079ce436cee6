/*
 * Fixes the byte layout of the record that describes one parameter across a binary interface. The
 * flag bits tell the reader which fields to believe, so a writer sets a field and its bit
 * together. The assertions at the end stop the build as soon as an offset or the total size moves.
 */
#pragma once

// What the plug-in tells the host about one parameter
// (EffOpcode_GET_PARAMETER_PROPERTIES).

#include <cstddef>
#include <cstdint>

namespace mppi
{
namespace vst2
{

// Bits of VstParameterProperties::flags; each says which fields are valid.
enum ParamFlag : int32_t
{
	ParamFlag_IS_SWITCH = 1 << 0,
	ParamFlag_USES_INTEGER_MIN_MAX = 1 << 1,
	ParamFlag_USES_FLOAT_STEP = 1 << 2,
	ParamFlag_USES_INT_STEP = 1 << 3,
	ParamFlag_SUPPORTS_DISPLAY_INDEX = 1 << 4,
	ParamFlag_SUPPORTS_DISPLAY_CATEGORY = 1 << 5,
	ParamFlag_CAN_RAMP = 1 << 6
};

// The members leave no padding: 12 bytes of floats, 64 of label, 20 of integers, 8 of short label,
// 8 of 16-bit fields, 24 of category label and 16 of future make 152.
struct VstParameterProperties
{
	float stepFloat;
	float smallStepFloat;
	float largeStepFloat;
	char label[64];                        // StrLen_LABEL
	int32_t flags;                         // ParamFlag bits
	int32_t minInteger;
	int32_t maxInteger;
	int32_t stepInteger;
	int32_t largeStepInteger;
	// A text closed by a zero byte has room for seven characters here.
	char shortLabel[8];                    // StrLen_SHORT_LABEL
	int16_t displayIndex;
	int16_t category;                      // 1-based, 0 for none
	int16_t numParametersInCategory;
	int16_t reserved;
	char categoryLabel[24];                // StrLen_CATEG_LABEL
	char future[16];
};

static_assert(offsetof(VstParameterProperties, stepFloat) == 0);
static_assert(offsetof(VstParameterProperties, smallStepFloat) == 4);
static_assert(offsetof(VstParameterProperties, largeStepFloat) == 8);
static_assert(offsetof(VstParameterProperties, label) == 12);
static_assert(offsetof(VstParameterProperties, flags) == 76);
static_assert(offsetof(VstParameterProperties, minInteger) == 80);
static_assert(offsetof(VstParameterProperties, maxInteger) == 84);
static_assert(offsetof(VstParameterProperties, stepInteger) == 88);
static_assert(offsetof(VstParameterProperties, largeStepInteger) == 92);
static_assert(offsetof(VstParameterProperties, shortLabel) == 96);
// Four 16-bit fields fill bytes 104 to 111; adding or dropping one would shift categoryLabel from
// 112.
static_assert(offsetof(VstParameterProperties, displayIndex) == 104);
static_assert(offsetof(VstParameterProperties, category) == 106);
static_assert(offsetof(VstParameterProperties, numParametersInCategory) == 108);
static_assert(offsetof(VstParameterProperties, reserved) == 110);
static_assert(offsetof(VstParameterProperties, categoryLabel) == 112);
static_assert(offsetof(VstParameterProperties, future) == 136);
static_assert(sizeof(VstParameterProperties) == 152);

}  // namespace vst2
}  // namespace mppi
