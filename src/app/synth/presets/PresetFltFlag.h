#pragma once

#include <cstdint>

// The sixteen parts of a preset, the low bits of every exclusion mask: a set
// bit keeps its part out of an operation.
enum PresetFltFlag : int64_t
{
	PresetFltFlag_OSC = 0x0001,
	PresetFltFlag_VCF_VCA = 0x0002,
	PresetFltFlag_SPREAD = 0x0004,
	PresetFltFlag_SUB = 0x0008,
	PresetFltFlag_NOISE = 0x0010,
	PresetFltFlag_MIX = 0x0020,
	PresetFltFlag_FX = 0x0040,
	PresetFltFlag_POLY = 0x0080,
	PresetFltFlag_PORTA = 0x0100,
	PresetFltFlag_ROUTING = 0x0200,
	PresetFltFlag_MASTER = 0x0400,
	PresetFltFlag_TEMPO = 0x0800,
	PresetFltFlag_MIDI = 0x1000,
	PresetFltFlag_SPL = 0x2000,
	PresetFltFlag_INFO = 0x4000,
	PresetFltFlag_PHASE = 0x8000,

	PresetFltFlag_ALL = 0xFFFF
};
