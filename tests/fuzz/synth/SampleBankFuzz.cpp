#include "fuzz/Targets.h"

#include "app/synth/support/SampleFixture.h"

#include "synth/presets/PresetChunk.h"
#include "synth/presets/PresetChunkPreformated.h"
#include "synth/engine/SampleBanker.h"
#include "synth/engine/SplDsp.h"

#include "mppi/host/BankManager.h"

#include <algorithm>
#include <cstring>

namespace plx_fuzz
{

namespace
{

// Any bytes as the extra bytes of a program, the block a bank file or a host
// chunk brings: the parser records only chunks inside the buffer, and the
// banker lists at most two samples per program, each requested once.
void run(uint8_t const* data_ptr, size_t len)
{
	PresetChunkPreformated parser;
	const int ret = parser.parse_chunk(data_ptr, long(len));
	require(ret == 0 || ret == -1 || ret == -3 || ret == -4, "sample bank: parser codes");
	for (unsigned char const* p : { parser.use_sample_set(), parser.use_misc(), parser.use_midi_mod_set(),
	                                parser.use_lfo_phase_set(), parser.use_author_name() })
	{
		require(p == nullptr || (p >= data_ptr + 8 && p <= data_ptr + len), "sample bank: chunk data inside the buffer");
	}
	if (parser.use_sample_set() != nullptr)
	{
		require(parser.use_sample_set() + PresetChunk::SIZE_SAMPLE_SET <= data_ptr + len, "sample bank: sample set whole");
	}

	mppi::BankManager bank(12);
	for (int p = 0; p < 12; ++p)
	{
		// Every other program takes the block; a shifted copy varies the rest.
		const size_t skip = (p % 2 == 0) ? 0 : std::min(len, size_t(p));
		bank[p].set_extra_byte_size(long(len - skip));
		if (len > skip)
		{
			std::memcpy(bank[p].use_extra_byte_buf(), data_ptr + skip, len - skip);
		}
	}
	plx_test::VoicesRecorder voices;
	plx_test::BkgRecorder bkg;
	SampleBanker banker;
	SplDsp dsp(voices, banker);
	banker.set_dsp(dsp);
	dsp.connect_proc_to_bkg_interface(bkg);
	banker.reports_new_bank(bank);
	require(banker.use_cur_list().size() <= 24, "sample bank: two samples per program at most");
	require(bkg._load_list.size() == banker.use_cur_list().size(), "sample bank: each sample requested once");
	for (auto const& l : bkg._load_list)
	{
		require(l.path.size() < 1024 && ! l.path.empty(), "sample bank: names bounded and not empty");
	}
	banker.reports_new_bank(bank);
	require(bkg._load_list.size() == banker.use_cur_list().size(), "sample bank: the same bank asks nothing more");
}

std::vector<Bytes> make_seeds()
{
	const std::vector<uint8_t> both = plx_test::make_preset_block(0x7E0EB53Du, "^/samples^/pad.wav", 12, "^/b.wav");
	const std::vector<uint8_t> none = plx_test::make_preset_block(0, "", 0, "");
	return { both, none, Bytes(both.begin(), both.begin() + 2100) };
}

}  // namespace

Target const sample_bank { "sample_bank", &run, &make_seeds };

}  // namespace plx_fuzz
