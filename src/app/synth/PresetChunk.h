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

	static constexpr long get_max_size() { return 16788; }
};
