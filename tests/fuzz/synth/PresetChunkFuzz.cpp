/*
 * Runs arbitrary bytes, taken as a program's extra bytes, through the preset codec, the chunk
 * parser and the bank converter. The input is decoded to a preset whose counts and names are
 * checked, then encoded into a fresh slot that must parse. Writing the author may alter the first
 * slot, so the parser and converter checks after it start from the raw input again. The parser's
 * code then decides what the converter must answer.
 */
#include "fuzz/Targets.h"

#include "synth/presets/BankConverter.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/PresetChunk.h"
#include "synth/presets/PresetChunkPreformated.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"

#include <cstring>

namespace plx_fuzz
{

namespace
{

mppi::ProgramSlot make_prog(uint8_t const* data_ptr, size_t len)
{
	mppi::ProgramSlot prog;
	prog.set_nbr_param(JxvPreset::NBR_PARAM);
	// The buffer gets its size before the copy, which writes len bytes into it.
	prog.set_extra_byte_size(long(len));
	if (len > 0)
	{
		std::memcpy(prog.use_extra_byte_buf(), data_ptr, len);
	}
	return prog;
}

// Any bytes as a program's preset chunks: decoding stays within the bytes
// and the preset, what it gives is bounded and encodes to a valid block,
// and the converter judges the bank without changing it.
void run(uint8_t const* data_ptr, size_t len)
{
	mppi::ProgramSlot prog = make_prog(data_ptr, len);
	JxvPresetCodec codec;
	JxvPreset preset;
	codec.program_slot_to_jxv_preset(prog, preset);
	require(preset.get_nbr_midi_mod() >= 0 && preset.get_nbr_midi_mod() <= 1216, "preset chunk: MIDI modulation count capped");
	require(preset.get_nbr_lfo() >= 0 && preset.get_nbr_lfo() <= 1216, "preset chunk: LFO phase count capped");
	require(preset.get_auth_name_len() < PresetChunk::SIZE_AUTHOR_NAME, "preset chunk: author bounded");
	for (int s = 0; s < JxvPreset::NBR_SPL_SET; ++s)
	{
		require(preset.get_spl_set(s).get_name_len() < JxvPresetSampleSet::NAME_LEN, "preset chunk: sample name bounded");
	}

	mppi::ProgramSlot out;
	codec.jxv_preset_to_program_slot(preset, out);
	PresetChunkPreformated parser;
	require(parser.parse_chunk(out.use_extra_byte_buf(), out.get_extra_byte_size()) == 0, "preset chunk: written block parses");

	codec.set_author_name(prog, "author", 7);
	require(prog.get_extra_byte_size() == long(len), "preset chunk: author written in place");

	const int ret = parser.parse_chunk(data_ptr, long(len));
	require(ret == 0 || ret == -1 || ret == -3 || ret == -4, "preset chunk: parser codes");
	mppi::BankManager bank(12);
	bank[0] = make_prog(data_ptr, len);
	BankConverter conv;
	// Code 0 must give true; -1, -3 and -4 must give false.
	require(conv.convert_bank(bank) == (ret == 0), "preset chunk: converter follows the parser");
	// With len 0 the comparison is skipped, as either pointer may then be null.
	require(bank.get_nbr_prog() == 12 && bank[0].get_extra_byte_size() == long(len)
	        && (len == 0 || std::memcmp(bank[0].use_extra_byte_buf(), data_ptr, len) == 0), "preset chunk: converter changes nothing");
}

std::vector<Bytes> make_seeds()
{
	JxvPreset preset;
	preset.set_nbr_midi_mod(3);
	// The count comes first, so that phase index 2 below falls within 0 to 3.
	preset.set_nbr_lfo(4);
	preset.set_lfo_phase(2, 0.5);
	preset.get_spl_set(0).set_activity(true);
	preset.get_spl_set(0).set_name("^/pad.wav");
	preset.set_auth_name("someone");
	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(preset, prog);
	const Bytes full = to_bytes(prog.use_extra_byte_buf(), size_t(prog.get_extra_byte_size()));
	// The second seed is the same block cut to 2200 bytes, so the full block must hold at least
	// that many.
	return { full, Bytes(full.begin(), full.begin() + 2200) };
}

}  // namespace

Target const preset_chunk { "preset_chunk", &run, &make_seeds };

}  // namespace plx_fuzz
