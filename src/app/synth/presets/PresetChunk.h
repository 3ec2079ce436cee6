#pragma once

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
};

static_assert(PresetChunk::OFS_AUTHOR_NAME + 8 + PresetChunk::SIZE_AUTHOR_NAME == PresetChunk::get_max_size());
