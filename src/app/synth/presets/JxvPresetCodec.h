#pragma once

#include "synth/presets/JxvPreset.h"
#include "synth/presets/PresetChunkPreformated.h"
#include "synth/presets/PresetFltFlag.h"

#include <cstdint>

namespace mppi
{
class ProgramSlot;
}

// Converts between a stored program (parameter values and preset chunks) and
// a decoded preset, part by part: every operation takes an exclusion mask
// whose set bits (PresetFltFlag) leave parts alone. A program's chunks are
// outside input: a part whose chunk is missing keeps the preset's previous
// content, counts are capped and entries out of range skipped.
class JxvPresetCodec
{
public:
	JxvPresetCodec() = default;
	virtual ~JxvPresetCodec() = default;

	JxvPresetCodec(JxvPresetCodec const&) = delete;
	JxvPresetCodec& operator=(JxvPresetCodec const&) = delete;

	void program_slot_to_jxv_preset(mppi::ProgramSlot const& program, JxvPreset& preset, int64_t mask = 0);
	void jxv_preset_to_program_slot(JxvPreset const& preset, mppi::ProgramSlot& program);
	// The program keeps its own excluded parts.
	void jxv_preset_to_program_slot(JxvPreset const& preset, mppi::ProgramSlot& program, int64_t mask);
	// The destination keeps its excluded parts, its name and its flags.
	void merge_program_slot(mppi::ProgramSlot& dst, mppi::ProgramSlot const& src, int64_t mask);
	static void jxv_to_jxv(JxvPreset const& src, JxvPreset& dst, int64_t mask);

	// From the last parsed chunks into a preset.
	static void ps_to_jxv_param_copy(int64_t flag, mppi::ProgramSlot const& program, JxvPreset& preset);
	void ps_to_jxv_poly(JxvPreset& preset) const;
	void ps_to_jxv_midi(JxvPreset& preset) const;
	void ps_to_jxv_spl(JxvPreset& preset) const;
	void ps_to_jxv_info(JxvPreset& preset) const;
	void ps_to_jxv_phase(JxvPreset& preset) const;

	static void jxv_to_jxv_param_copy(int64_t flag, JxvPreset const& src, JxvPreset& dst);
	static void jxv_to_jxv_poly(JxvPreset const& src, JxvPreset& dst);
	static void jxv_to_jxv_midi(JxvPreset const& src, JxvPreset& dst);
	static void jxv_to_jxv_spl(JxvPreset const& src, JxvPreset& dst);
	static void jxv_to_jxv_info(JxvPreset const& src, JxvPreset& dst);
	static void jxv_to_jxv_phase(JxvPreset const& src, JxvPreset& dst);

	// Half-open ranges [first1, end1) and [first2, end2); empty for the
	// flags of no parameters.
	static void get_param_range(int64_t flag, int64_t& first1, int64_t& end1, int64_t& first2, int64_t& end2);

	// Writes into the program's "AUTN" chunk at most min(length, 64) - 1
	// characters; nothing when the program has no such chunk or length <= 0.
	void set_author_name(mppi::ProgramSlot& program, const char* name_0, long length);
	static void set_chunk_id(unsigned char* dst, unsigned char const* src);

	JxvPreset const& use_work_preset() const { return _work_preset; }

private:
	void decode_parts(mppi::ProgramSlot const& program, JxvPreset& preset, int64_t mask) const;

	JxvPreset _work_preset;
	PresetChunkPreformated _parser;
};
