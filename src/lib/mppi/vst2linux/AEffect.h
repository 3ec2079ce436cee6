#pragma once

// The effect record that a Linux VST 2 plug-in hands its host, laid out as the
// binary interface fixes it for x86_64 (pointer-sized fields are 8 bytes).

#include <cstddef>
#include <cstdint>

namespace mppi
{
namespace vst2
{

struct AEffect;

// One signature serves the plug-in's dispatcher and the host's callback.
using DispatcherProc = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
using HostCallback = DispatcherProc;
using ProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs, int32_t nbr_spl);
using ProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs, int32_t nbr_spl);
using SetParameterProc = void (*)(AEffect* effect, int32_t index, float val);
using GetParameterProc = float (*)(AEffect* effect, int32_t index);

// The record's first four bytes, 'VstP' read as a big-endian number.
constexpr int32_t effect_magic = int32_t((uint32_t('V') << 24) | (uint32_t('s') << 16) | (uint32_t('t') << 8) | uint32_t('P'));

// Interface version a 2.4 plug-in reports.
constexpr int32_t vst_version = 2400;

// Bits of AEffect::flags.
enum EffFlag : int32_t
{
	EffFlag_HAS_EDITOR = 1 << 0,
	EffFlag_CAN_REPLACING = 1 << 4,
	EffFlag_PROGRAM_CHUNKS = 1 << 5,
	EffFlag_IS_SYNTH = 1 << 8,
	EffFlag_NO_SOUND_IN_STOP = 1 << 9,
	EffFlag_CAN_DOUBLE_REPLACING = 1 << 12
};

// Answers of the plug-in's category query.
enum PlugCategory : int32_t
{
	PlugCategory_UNKNOWN = 0,
	PlugCategory_EFFECT = 1,
	PlugCategory_SYNTH = 2,
	PlugCategory_ANALYSIS = 3,
	PlugCategory_MASTERING = 4,
	PlugCategory_SPACIALIZER = 5,
	PlugCategory_ROOM_FX = 6,
	PlugCategory_SURROUND_FX = 7,
	PlugCategory_RESTORATION = 8,
	PlugCategory_OFFLINE_PROCESS = 9,
	PlugCategory_SHELL = 10,
	PlugCategory_GENERATOR = 11
};

// Answers of the canDo queries, both ways.
enum CanDo : int32_t
{
	CanDo_NO = -1,
	CanDo_UNKNOWN = 0,
	CanDo_YES = 1
};

// Longest strings (terminating zero included) that hosts give room for.
enum StrLen
{
	StrLen_PROG_NAME = 24,
	StrLen_PARAM = 8,
	StrLen_VENDOR = 64,
	StrLen_PRODUCT = 64,
	StrLen_EFFECT_NAME = 32,
	StrLen_NAME = 64,
	StrLen_LABEL = 64,
	StrLen_SHORT_LABEL = 8,
	StrLen_CATEG_LABEL = 24,
	StrLen_FILE_NAME = 100
};

struct AEffect
{
	int32_t magic;                         // effect_magic
	DispatcherProc dispatcher;
	ProcessProc process;                   // accumulating path, no longer used
	SetParameterProc setParameter;
	GetParameterProc getParameter;
	int32_t numPrograms;
	int32_t numParams;
	int32_t numInputs;
	int32_t numOutputs;
	int32_t flags;                         // EffFlag bits
	intptr_t resvd1;
	intptr_t resvd2;
	int32_t initialDelay;                  // in samples
	int32_t realQualities;
	int32_t offQualities;
	float ioRatio;
	void* object;                          // the plug-in's own object
	void* user;                            // free for the host
	int32_t uniqueID;
	int32_t version;
	ProcessProc processReplacing;
	ProcessDoubleProc processDoubleReplacing;
	char future[56];
};

static_assert(sizeof(void*) == 8, "the layout below is that of a 64-bit build");
static_assert(offsetof(AEffect, magic) == 0);
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, process) == 16);
static_assert(offsetof(AEffect, setParameter) == 24);
static_assert(offsetof(AEffect, getParameter) == 32);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, numParams) == 44);
static_assert(offsetof(AEffect, numInputs) == 48);
static_assert(offsetof(AEffect, numOutputs) == 52);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, resvd2) == 72);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, realQualities) == 84);
static_assert(offsetof(AEffect, offQualities) == 88);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, user) == 104);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, version) == 116);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, processDoubleReplacing) == 128);
static_assert(offsetof(AEffect, future) == 136);
static_assert(sizeof(AEffect) == 192);
static_assert(effect_magic == 0x56737450);

}  // namespace vst2
}  // namespace mppi
