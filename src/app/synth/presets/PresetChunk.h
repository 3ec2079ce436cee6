#pragma once

#include <cstring>

// Identifiers and sizes of the chunks a program keeps in its extra bytes.
class PresetChunk
{
public:
	PresetChunk() = delete;

	static constexpr unsigned char _id_plugin[4] = { 'B', 'X', 'K', 'V' };
	static constexpr unsigned char _id_sample_set[4] = { 'S', 'P', 'L', 'S' };
	static constexpr unsigned char _id_misc[4] = { 'M', 'I', 'S', 'C' };
	static constexpr unsigned char _id_midi_mod_set[4] = { 'M', 'M', 'S', 'T' };
	static constexpr unsigned char _id_lfo_phase_set[4] = { 'L', 'P', 'S', 'T' };
	static constexpr unsigned char _id_author_name[4] = { 'A', 'U', 'T', 'N' };

	// Data sizes of the chunks as written.
	static constexpr long SAMPLE_NAME_LEN = 1024;
	static constexpr long SAMPLE_ENTRY_LEN = 4 + SAMPLE_NAME_LEN;
	static constexpr long SIZE_SAMPLE_SET = 2 * SAMPLE_ENTRY_LEN;
	static constexpr long SIZE_MISC = 16;
	static constexpr long SIZE_MIDI_MOD_SET = 4 + 1216 * 8;
	static constexpr long SIZE_LFO_PHASE_SET = 4 + 1216 * 4;
	static constexpr long SIZE_AUTHOR_NAME = 64;

	// Entries of "MMST" and "LPST": one per parameter at most.
	static constexpr long NBR_ENTRIES = 1216;
	static constexpr long MIDI_MOD_ENTRY_LEN = 8;
	static constexpr long LFO_PHASE_ENTRY_LEN = 4;

	// Chunk offsets in the block as written: every program's block has the
	// same layout, so that every program record has the same size.
	static constexpr long OFS_PLUGIN_ID = 0;
	static constexpr long OFS_SAMPLE_SET = 12;
	static constexpr long OFS_MISC = OFS_SAMPLE_SET + 8 + SIZE_SAMPLE_SET;
	static constexpr long OFS_MIDI_MOD_SET = OFS_MISC + 8 + SIZE_MISC;
	static constexpr long OFS_LFO_PHASE_SET = OFS_MIDI_MOD_SET + 8 + SIZE_MIDI_MOD_SET;
	static constexpr long OFS_AUTHOR_NAME = OFS_LFO_PHASE_SET + 8 + SIZE_LFO_PHASE_SET;

	static constexpr long get_max_size() { return 16788; }

	// The sample identifier of a sample-set entry; false where the entry
	// names no sample (a name without its terminator inside the field is not
	// a name).
	static bool read_sample_entry(unsigned char const e_ptr[], long& id)
	{
		char const* name_ptr = reinterpret_cast<char const*>(e_ptr + 4);
		const size_t name_len = ::strnlen(name_ptr, size_t(SAMPLE_NAME_LEN));
		if (name_len == 0 || name_len >= size_t(SAMPLE_NAME_LEN))
		{
			return false;
		}
		id = long(
			  (unsigned long)(e_ptr[0]) << 24 | (unsigned long)(e_ptr[1]) << 16
			| (unsigned long)(e_ptr[2]) << 8 | (unsigned long)(e_ptr[3]));
		return true;
	}
};

static_assert(PresetChunk::OFS_AUTHOR_NAME + 8 + PresetChunk::SIZE_AUTHOR_NAME == PresetChunk::get_max_size());
