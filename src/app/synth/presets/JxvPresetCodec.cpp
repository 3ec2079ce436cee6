/*
 * Moves presets between a program (parameter values plus a chunk block) and a JxvPreset, one
 * PresetFltFlag part at a time. Reading parses the block into _parser, then decode_parts walks
 * flag_order_arr and passes each wanted part to its ps_to_jxv method. Writing rebuilds the whole
 * block at fixed offsets, so masked writes first assemble a complete preset in _work_preset from
 * two sources. Both members are overwritten from call to call, so one codec must not be used by
 * two threads at once.
 */
#include "synth/presets/JxvPresetCodec.h"

#include "synth/presets/ChunkField.h"
#include "synth/presets/PresetChunk.h"

#include "basic/str_fnc.h"
#include "mppi/host/ChunkPluginId.h"
#include "mppi/host/ProgramSlot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Decoding order; the parameter parts come first.
constexpr int64_t flag_order_arr[] = {
	0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0100, 0x0200, 0x0400, 0x0800,
	0x0080, 0x1000, 0x2000, 0x4000, 0x8000
};

// A set bit leaves the part out, so mask 0 takes in every part of flag_order_arr.
bool is_excluded(int64_t mask, int64_t flag)
{
	return (mask & flag) != 0;
}

// Decoding one source with a mask and another with its complement takes each part from exactly one
// of them: a bit set in the mask is clear here, and the reverse.
int64_t complement(int64_t mask)
{
	return ~mask & PresetFltFlag_ALL;
}

// A count read from a file: never negative, never beyond the arrays.
int cap_count(int32_t count)
{
	// For example, -3 gives 0 and 5000 gives 1216. The type is spelled out because NBR_ENTRIES is
	// a long and deduction would fail.
	return int(std::clamp<int32_t>(count, 0, PresetChunk::NBR_ENTRIES));
}

// floor(phase x 65536) of which 16 bits are kept; values no integer holds
// store 0 rather than overflow.
uint32_t encode_phase(double phase)
{
	// 0.25 gives 16384. Whole turns drop out with the upper bits: 1.25 gives 81920, of which 16384
	// is kept, and -0.25 gives 49152, the same as 0.75.
	const double scaled = std::floor(phase * 65536.0);
	// Written as a negated test so that NaN, which fails both comparisons, also ends here.
	if (! (scaled > -2147483648.0 && scaled < 2147483648.0))
	{
		return 0;
	}
	return uint32_t(int32_t(scaled)) & 0xFFFFu;
}

// Parts without parameters have two empty ranges, so fnc is not called for them.
template <typename F>
void for_each_param(int64_t flag, F fnc)
{
	int64_t f1, e1, f2, e2;
	JxvPresetCodec::get_param_range(flag, f1, e1, f2, e2);
	for (int64_t i = f1; i < e1; ++i)
	{
		fnc(int(i));
	}
	for (int64_t i = f2; i < e2; ++i)
	{
		fnc(int(i));
	}
}

}  // namespace

// The parser's pointers lead into the program's extra bytes, so decoding must be finished before
// that buffer is resized or rewritten.
void JxvPresetCodec::program_slot_to_jxv_preset(mppi::ProgramSlot const& program, JxvPreset& preset, int64_t mask)
{
	// The code is not needed: each part reads only chunks found whole.
	_parser.parse_chunk(program.use_extra_byte_buf(), program.get_extra_byte_size());
	decode_parts(program, preset, mask);
}

// Relies on _parser having just parsed this same program; only the parameter parts read the
// program itself.
void JxvPresetCodec::decode_parts(mppi::ProgramSlot const& program, JxvPreset& preset, int64_t mask) const
{
	for (int64_t flag : flag_order_arr)
	{
		if (is_excluded(mask, flag))
		{
			continue;
		}
		switch (flag)
		{
		case PresetFltFlag_POLY:  ps_to_jxv_poly(preset); break;
		case PresetFltFlag_MIDI:  ps_to_jxv_midi(preset); break;
		case PresetFltFlag_SPL:   ps_to_jxv_spl(preset); break;
		case PresetFltFlag_INFO:  ps_to_jxv_info(preset); break;
		case PresetFltFlag_PHASE: ps_to_jxv_phase(preset); break;
		default:                  ps_to_jxv_param_copy(flag, program, preset); break;
		}
	}
}

// Writes all parameters and all chunks but not the program's name, which is how the merging calls
// let a destination keep its own.
void JxvPresetCodec::jxv_preset_to_program_slot(JxvPreset const& preset, mppi::ProgramSlot& program)
{
	program.set_nbr_param(JxvPreset::NBR_PARAM);
	for (int i = 0; i < JxvPreset::NBR_PARAM; ++i)
	{
		program.set_param(i, preset.get_param(i));
	}

	// The size is set before the pointer is taken, since resizing could move the bytes. The chunks
	// then start at 0, 12, 2076, 2100, 11840 and 16716, and the last one ends at 16788.
	program.set_extra_byte_size(PresetChunk::get_max_size());
	unsigned char* const b = program.use_extra_byte_buf();

	// An 8-byte header and 4 data bytes, hence "SPLS" at 12. ChunkScan::scan refuses a block
	// without this chunk.
	ChunkField::write_header(b + PresetChunk::OFS_PLUGIN_ID,
		reinterpret_cast<unsigned char const*>(mppi::ChunkPluginId::_id_plugin_id), 4);
	set_chunk_id(b + PresetChunk::OFS_PLUGIN_ID + 8, PresetChunk::_id_plugin);

	unsigned char* const spl = b + PresetChunk::OFS_SAMPLE_SET;
	ChunkField::write_header(spl, PresetChunk::_id_sample_set, uint32_t(PresetChunk::SIZE_SAMPLE_SET));
	for (int s = 0; s < JxvPreset::NBR_SPL_SET; ++s)
	{
		JxvPresetSampleSet const& set = preset.get_spl_set(s);
		unsigned char* const e = spl + 8 + s * PresetChunk::SAMPLE_ENTRY_LEN;
		char* const name = reinterpret_cast<char*>(e + 4);
		if (set.is_active())
		{
			// The low 32 bits of the identifier are stored; ps_to_jxv_spl widens them without a
			// sign.
			ChunkField::write_u32(e, uint32_t(set.get_id()));
			basic::strncpy_0(name, set.use_name(), PresetChunk::SAMPLE_NAME_LEN);
		}
		else
		{
			// Activity has no field of its own: an empty name is what marks the entry as inactive
			// when it is read back.
			ChunkField::write_u32(e, 0);
			name[0] = '\0';
		}
	}

	unsigned char* const misc = b + PresetChunk::OFS_MISC;
	ChunkField::write_header(misc, PresetChunk::_id_misc, uint32_t(PresetChunk::SIZE_MISC));
	mppi::PresetDescVarn const& varn = preset.get_varn_desc();
	// Offsets here count from the chunk header, so the data begin at 8. The readers get a pointer
	// to the data, where this same field is at 0.
	ChunkField::write_u32(misc + 8, uint32_t(preset.get_polyphony()));
	ChunkField::write_u32(misc + 12, uint32_t(varn.get_varnix_preset()));
	ChunkField::write_f32(misc + 16, varn.get_varnix_morph_time());
	ChunkField::write_f32(misc + 20, varn.get_varnix_sensitivity());

	unsigned char* const mmst = b + PresetChunk::OFS_MIDI_MOD_SET;
	ChunkField::write_header(mmst, PresetChunk::_id_midi_mod_set, uint32_t(PresetChunk::SIZE_MIDI_MOD_SET));
	const int n = cap_count(preset.get_nbr_midi_mod());
	ChunkField::write_u32(mmst + 8, uint32_t(n));
	for (int i = 0; i < n; ++i)
	{
		mppi::PresetDescMidiMod const& mm = preset.get_midi_mod(i);
		// The 12 bytes are the header (8) and the count (4), so entry 2 starts at 28.
		unsigned char* const e = mmst + 12 + i * PresetChunk::MIDI_MOD_ENTRY_LEN;
		// A parameter of -1 is stored as 0xFFFF and comes back as -1, because the reader takes the
		// field as signed.
		ChunkField::write_u16(e, uint32_t(mm.get_param()));
		e[2] = uint8_t(mm.get_src());
		e[3] = uint8_t(mm.get_curve());
		ChunkField::write_f32(e + 4, float(mm.get_lvl()));
	}

	unsigned char* const lpst = b + PresetChunk::OFS_LFO_PHASE_SET;
	ChunkField::write_header(lpst, PresetChunk::_id_lfo_phase_set, uint32_t(PresetChunk::SIZE_LFO_PHASE_SET));
	const int m = cap_count(int32_t(preset.get_nbr_lfo()));
	ChunkField::write_u32(lpst + 8, uint32_t(m));
	for (int i = 0; i < m; ++i)
	{
		unsigned char* const e = lpst + 12 + i * PresetChunk::LFO_PHASE_ENTRY_LEN;
		// Each entry carries its own index, and the reader places the phase by that index rather
		// than by the entry's position.
		ChunkField::write_u16(e, uint32_t(i));
		ChunkField::write_u16(e + 2, encode_phase(preset.get_lfo_phase(i)));
	}

	unsigned char* const autn = b + PresetChunk::OFS_AUTHOR_NAME;
	ChunkField::write_header(autn, PresetChunk::_id_author_name, uint32_t(PresetChunk::SIZE_AUTHOR_NAME));
	preset.get_auth_name(reinterpret_cast<char*>(autn + 8), PresetChunk::SIZE_AUTHOR_NAME);
	autn[8 + PresetChunk::SIZE_AUTHOR_NAME - 1] = 0;
}

// The program's excluded parts are decoded first, then the preset's other parts are copied over
// the work preset. Only then is the program overwritten, as it is also a source. With only
// PresetFltFlag_PORTA set, parameters 404 and 405 come from the program and the rest from the
// preset.
void JxvPresetCodec::jxv_preset_to_program_slot(JxvPreset const& preset, mppi::ProgramSlot& program, int64_t mask)
{
	program_slot_to_jxv_preset(program, _work_preset, complement(mask));
	jxv_to_jxv(preset, _work_preset, mask);
	jxv_preset_to_program_slot(_work_preset, program);
}

// Both programs are decoded before dst is written, because dst supplies the excluded parts. The
// second decoding replaces the parser's content, so the first must be complete by then.
void JxvPresetCodec::merge_program_slot(mppi::ProgramSlot& dst, mppi::ProgramSlot const& src, int64_t mask)
{
	program_slot_to_jxv_preset(src, _work_preset, mask);
	program_slot_to_jxv_preset(dst, _work_preset, complement(mask));
	jxv_preset_to_program_slot(_work_preset, dst);
}

// Same dispatch as decode_parts, with a preset as the source; a new part that is not made of
// parameters needs a case in both switches.
void JxvPresetCodec::jxv_to_jxv(JxvPreset const& src, JxvPreset& dst, int64_t mask)
{
	for (int64_t flag : flag_order_arr)
	{
		if (is_excluded(mask, flag))
		{
			continue;
		}
		switch (flag)
		{
		case PresetFltFlag_POLY:  jxv_to_jxv_poly(src, dst); break;
		case PresetFltFlag_MIDI:  jxv_to_jxv_midi(src, dst); break;
		case PresetFltFlag_SPL:   jxv_to_jxv_spl(src, dst); break;
		case PresetFltFlag_INFO:  jxv_to_jxv_info(src, dst); break;
		case PresetFltFlag_PHASE: jxv_to_jxv_phase(src, dst); break;
		// A flag that get_param_range does not know ends up here and copies nothing, without any
		// error.
		default:                  jxv_to_jxv_param_copy(flag, src, dst); break;
		}
	}
}

void JxvPresetCodec::ps_to_jxv_param_copy(int64_t flag, mppi::ProgramSlot const& program, JxvPreset& preset)
{
	// A program with fewer parameters leaves the rest as they were.
	const int nbr_param = program.get_nbr_param();
	for_each_param(flag, [&](int i)
	{
		if (i < nbr_param)
		{
			preset.set_param(i, program.get_param(i));
		}
	});
}

void JxvPresetCodec::ps_to_jxv_poly(JxvPreset& preset) const
{
	unsigned char const* const misc = _parser.use_misc();
	if (misc != nullptr)
	{
		preset.set_polyphony(ChunkField::read_s32(misc));
	}
}

// "MISC" is shared by two parts: polyphony belongs to POLY and the three fields after it to MIDI,
// so either can be excluded alone.
void JxvPresetCodec::ps_to_jxv_midi(JxvPreset& preset) const
{
	unsigned char const* const misc = _parser.use_misc();
	if (misc != nullptr)
	{
		mppi::PresetDescVarn& varn = preset.get_varn_desc();
		varn.set_varnix_preset(ChunkField::read_s32(misc + 4));
		varn.set_varnix_morph_time(ChunkField::read_f32(misc + 8));
		varn.set_varnix_sensitivity(ChunkField::read_f32(misc + 12));
	}
	unsigned char const* const mmst = _parser.use_midi_mod_set();
	if (mmst != nullptr)
	{
		const int n = cap_count(ChunkField::read_s32(mmst));
		// The count is set before the entries are reached through get_midi_mod.
		preset.set_nbr_midi_mod(n);
		for (int i = 0; i < n; ++i)
		{
			unsigned char const* const e = mmst + 4 + i * PresetChunk::MIDI_MOD_ENTRY_LEN;
			mppi::PresetDescMidiMod& mm = preset.get_midi_mod(i);
			mm.set_param(ChunkField::read_s16(e));
			mm.set_src(ChunkField::read_s8(e + 2));
			mm.set_curve(ChunkField::read_s8(e + 3));
			mm.set_lvl(ChunkField::read_f32(e + 4));
		}
	}
}

void JxvPresetCodec::ps_to_jxv_spl(JxvPreset& preset) const
{
	unsigned char const* const spl = _parser.use_sample_set();
	if (spl == nullptr)
	{
		return;
	}
	for (int s = 0; s < JxvPreset::NBR_SPL_SET; ++s)
	{
		unsigned char const* const e = spl + s * PresetChunk::SAMPLE_ENTRY_LEN;
		JxvPresetSampleSet& set = preset.get_spl_set(s);
		// The first name byte decides activity. An inactive entry also gets identifier 0 and an
		// empty name, so nothing of the preset's earlier sample remains. NAME_LEN bounds the copy
		// below and must not exceed SAMPLE_NAME_LEN; both are 1024.
		const bool active_flag = (e[4] != 0);
		set.set_activity(active_flag);
		set.set_id(active_flag ? int64_t(ChunkField::read_u32(e)) : 0);
		// The field bounds the copy even without a terminator.
		set.set_name(active_flag ? reinterpret_cast<char const*>(e + 4) : "");
	}
}

void JxvPresetCodec::ps_to_jxv_info(JxvPreset& preset) const
{
	unsigned char const* const autn = _parser.use_author_name();
	if (autn != nullptr)
	{
		// The local copy guarantees a terminator: a field filled with 64 characters yields the
		// first 63.
		char name[PresetChunk::SIZE_AUTHOR_NAME];
		basic::strncpy_0(name, reinterpret_cast<char const*>(autn), PresetChunk::SIZE_AUTHOR_NAME);
		preset.set_auth_name(name);
	}
}

void JxvPresetCodec::ps_to_jxv_phase(JxvPreset& preset) const
{
	unsigned char const* const lpst = _parser.use_lfo_phase_set();
	if (lpst == nullptr)
	{
		return;
	}
	const int m = cap_count(ChunkField::read_s32(lpst));
	preset.set_nbr_lfo(m);
	for (int i = 0; i < m; ++i)
	{
		unsigned char const* const e = lpst + 4 + i * PresetChunk::LFO_PHASE_ENTRY_LEN;
		const int index = ChunkField::read_s16(e);
		// The index comes from the file and is signed: 0xFFFF reads as -1 and is skipped, as is
		// 1216.
		if (index >= 0 && index < JxvPreset::NBR_PARAM)
		{
			// The inverse of encode_phase: 16384 gives 0.25 and 65535 gives just under 1. A float
			// holds each 16-bit value exactly.
			const float phase = float(ChunkField::read_u16(e + 2)) * (1.0f / 65536.0f);
			preset.set_lfo_phase(index, phase);
		}
	}
}

void JxvPresetCodec::jxv_to_jxv_param_copy(int64_t flag, JxvPreset const& src, JxvPreset& dst)
{
	for_each_param(flag, [&](int i) { dst.set_param(i, src.get_param(i)); });
}

void JxvPresetCodec::jxv_to_jxv_poly(JxvPreset const& src, JxvPreset& dst)
{
	dst.set_polyphony(src.get_polyphony());
}

void JxvPresetCodec::jxv_to_jxv_midi(JxvPreset const& src, JxvPreset& dst)
{
	dst.set_varn_desc(src.get_varn_desc());
	const int n = cap_count(src.get_nbr_midi_mod());
	dst.set_nbr_midi_mod(n);
	for (int i = 0; i < n; ++i)
	{
		dst.set_midi_mod(i, src.get_midi_mod(i));
	}
}

void JxvPresetCodec::jxv_to_jxv_spl(JxvPreset const& src, JxvPreset& dst)
{
	for (int s = 0; s < JxvPreset::NBR_SPL_SET; ++s)
	{
		dst.set_spl_set(s, src.get_spl_set(s));
	}
}

void JxvPresetCodec::jxv_to_jxv_info(JxvPreset const& src, JxvPreset& dst)
{
	// Passing through a buffer of the chunk field's size keeps the copied name within what "AUTN"
	// can hold.
	char name[PresetChunk::SIZE_AUTHOR_NAME];
	src.get_auth_name(name, PresetChunk::SIZE_AUTHOR_NAME);
	dst.set_auth_name(name);
}

void JxvPresetCodec::jxv_to_jxv_phase(JxvPreset const& src, JxvPreset& dst)
{
	const int m = cap_count(int32_t(src.get_nbr_lfo()));
	dst.set_nbr_lfo(m);
	for (int i = 0; i < m; ++i)
	{
		dst.set_lfo_phase(i, src.get_lfo_phase(i));
	}
}

void JxvPresetCodec::get_param_range(int64_t flag, int64_t& first1, int64_t& end1, int64_t& first2, int64_t& end2)
{
	// Cleared first, so a flag without a case yields two empty ranges.
	first1 = end1 = first2 = end2 = 0;
	auto set = [&](int64_t f1, int64_t e1, int64_t f2 = 0, int64_t e2 = 0)
	{
		first1 = f1;
		end1 = e1;
		first2 = f2;
		end2 = e2;
	};
	switch (flag)
	{
	// Together the ranges cover 0 to 1215 with no gap and no overlap, so each parameter belongs to
	// exactly one part. Moving a bound means moving its neighbour's too: 233 ends OSC and starts
	// VCF_VCA.
	case PresetFltFlag_OSC:     set(1, 233); break;
	case PresetFltFlag_VCF_VCA: set(233, 262, 390, 404); break;
	case PresetFltFlag_SPREAD:  set(362, 390); break;
	case PresetFltFlag_SUB:     set(262, 319); break;
	case PresetFltFlag_NOISE:   set(319, 362); break;
	case PresetFltFlag_MIX:     set(406, 630); break;
	case PresetFltFlag_FX:      set(632, 649, 652, 1216); break;
	case PresetFltFlag_PORTA:   set(404, 406); break;
	case PresetFltFlag_ROUTING: set(649, 652); break;
	case PresetFltFlag_MASTER:  set(630, 632); break;
	case PresetFltFlag_TEMPO:   set(0, 1); break;
	default:                    break;
	}
}

void JxvPresetCodec::set_author_name(mppi::ProgramSlot& program, const char* name_0, long length)
{
	// The length counts the terminator: a three-letter name with length 4 is written whole, while
	// length 3 keeps two letters.
	const long size = std::min(length, PresetChunk::SIZE_AUTHOR_NAME);
	_parser.parse_chunk(program.use_extra_byte_buf(), program.get_extra_byte_size());
	unsigned char const* const autn = _parser.use_author_name();
	if (autn == nullptr || size <= 0)
	{
		return;
	}
	// The parser hands out a read-only pointer, so its offset is applied to the program's writable
	// buffer.
	unsigned char* const field = program.use_extra_byte_buf() + (autn - program.use_extra_byte_buf());
	basic::strncpy_0(reinterpret_cast<char*>(field), name_0, size);
	// The last byte of the field is cleared too, whatever the length written.
	field[PresetChunk::SIZE_AUTHOR_NAME - 1] = 0;
}

// Identifiers are four bytes without a terminator, so string functions do not apply.
void JxvPresetCodec::set_chunk_id(unsigned char* dst, unsigned char const* src)
{
	std::memcpy(dst, src, 4);
}
