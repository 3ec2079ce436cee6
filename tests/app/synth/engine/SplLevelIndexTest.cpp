#include "synth/engine/SplLevelIndex.h"
#include "synth/engine/SplSampleData.h"

#include "app/synth/support/SampleFixture.h"
#include "support/TempEnv.h"

#include "dsp/SplMipFile.h"
#include "mppi/host/BankManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

struct IndexFixture
{
	explicit IndexFixture(uint32_t version = dsp::SplMipFile::VERSION)
	{
		EXPECT_TRUE(plx_test::write_flat_mips(dir.file("half.wav") + dsp::SplMipFile::EXTENSION, 3000, 16384, version));
		EXPECT_TRUE(plx_test::write_flat_mips(dir.file("quarter.wav") + dsp::SplMipFile::EXTENSION, 500, 8192, version));
		bank.set_nbr_prog(3);
		// Where the samples lie does not matter: their file names find them.
		plx_test::set_program_samples(bank, 0, 21, "^/elsewhere^/half.wav", 22, "^/elsewhere^/none.wav");
		plx_test::set_program_samples(bank, 1, 23, "^/elsewhere^/quarter.wav", 21, "^/elsewhere^/half.wav");
	}

	plx_test::TempDir dir;
	mppi::BankManager bank;
};

}  // namespace

// A flat sample at half of full scale has a mean square of 1/4 at every
// level and in every span, whatever speed it plays at through an open
// filter; one a quarter of full scale 1/16. Files of the first version keep
// no sums: their levels weigh the same.
TEST(SplLevelIndex, a_bank_sample_with_shipped_levels_is_weighed_by_its_file_name)
{
	for (uint32_t version : { dsp::SplMipFile::VERSION, dsp::SplMipFile::VERSION_NO_SUMS })
	{
		SCOPED_TRACE("version " + std::to_string(version));
		IndexFixture f(version);
		SplLevelIndex index;
		index.add_bank(f.bank, f.dir.path());
		EXPECT_EQ(index.get_nbr_entries(), 2);
		EXPECT_EQ(index.find(22), nullptr);
		EXPECT_EQ(index.find(99), nullptr);
		struct Case
		{
			long _key;
			double _power;
		};
		for (Case const& c : { Case { 21, 0.25 }, Case { 23, 0.0625 } })
		{
			SplLevelProfile const* p = index.find(c._key);
			ASSERT_NE(p, nullptr) << c._key;
			for (double pos : { -1.0, 0.0, 0.5, 0.999 })
			{
				EXPECT_DOUBLE_EQ(p->get_power_under(1000, pos), c._power) << c._key << " at " << pos;
			}
		}
		index.add_bank(f.bank, f.dir.path());
		EXPECT_EQ(index.get_nbr_entries(), 2);
	}
}

// The sums a file keeps weigh the sample without a read of its levels
// (here silenced: the sums are believed); sums that no level can give, or
// a chunk that is not theirs, are a damaged file whose levels weigh it, as
// the loader weighs it.
TEST(SplLevelIndex, kept_sums_weigh_a_sample_and_damaged_ones_leave_it_to_its_levels)
{
	struct Case
	{
		char const* _what;
		std::function<void (std::vector<uint8_t>&, size_t, size_t)> _change;
		double _power;
	};
	const Case case_arr[] = {
		{ "levels silenced", [] (std::vector<uint8_t>& b, size_t lvl_pos, size_t sums_pos) {
			std::fill(b.begin() + long(lvl_pos), b.begin() + long(sums_pos), 0); }, 0.25 },
		{ "a sum over full scale", [] (std::vector<uint8_t>& b, size_t, size_t sums_pos) { b[sums_pos + 12] = 0x40; }, 0.25 },
		{ "not a sums chunk", [] (std::vector<uint8_t>& b, size_t, size_t sums_pos) { b[sums_pos + 3] = 'X'; }, 0.25 },
		{ "another channel's", [] (std::vector<uint8_t>& b, size_t, size_t sums_pos) { b[sums_pos + 11] = 1; }, 0.25 },
		{ "the sums of silence", [] (std::vector<uint8_t>& b, size_t, size_t sums_pos) {
			std::fill(b.begin() + long(sums_pos) + 12, b.end(), 0); }, 0 },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c._what);
		plx_test::TempDir dir;
		std::vector<uint8_t> bytes = plx_test::make_flat_mips(3000, 16384);
		dsp::SplMipFile::Header hdr;
		ASSERT_EQ(0, dsp::SplMipFile::read_header(hdr, bytes.data(), long(bytes.size())));
		const size_t lvl_pos = size_t(dsp::SplMipFile::get_channel_pos(hdr, 0) + 12);
		c._change(bytes, lvl_pos, size_t(dsp::SplMipFile::get_sums_pos(hdr, 0)));
		ASSERT_TRUE(plx_test::write_bytes(dir.file("half.wav") + dsp::SplMipFile::EXTENSION, bytes));
		mppi::BankManager bank;
		bank.set_nbr_prog(1);
		plx_test::set_program_samples(bank, 0, 21, "^/elsewhere^/half.wav", 0, "");
		SplLevelIndex index;
		index.add_bank(bank, dir.path());
		SplLevelProfile const* p = index.find(21);
		ASSERT_NE(p, nullptr);
		// Silence weighs the profile's floor.
		EXPECT_NEAR(p->get_power_under(1000), c._power, 1e-9);
		EXPECT_NEAR(p->get_power_under(1000, 0.5), c._power, 1e-9);
	}
}

TEST(SplLevelIndex, no_folder_of_shipped_levels_adds_nothing)
{
	IndexFixture f;
	SplLevelIndex index;
	index.add_bank(f.bank, "");
	index.add_bank(f.bank, f.dir.file("missing"));
	EXPECT_EQ(index.get_nbr_entries(), 0);
	EXPECT_EQ(index.find(21), nullptr);
}

// The audio thread looks while the main thread adds: an entry it finds is
// whole.
TEST(SplLevelIndex, an_entry_found_while_a_bank_is_added_is_complete)
{
	IndexFixture f;
	SplLevelIndex index;
	std::atomic<bool> done_flag { false };
	std::thread reader([&] {
		bool seen_flag = false;
		while (! seen_flag)
		{
			// The flag is read before the look-up: a miss after the bank
			// was fully added is a fault, a miss before it is not.
			const bool done_before_flag = done_flag.load();
			SplLevelProfile const* p = index.find(23);
			if (p != nullptr)
			{
				EXPECT_DOUBLE_EQ(p->get_power_under(1000), 0.0625);
				seen_flag = true;
			}
			else if (done_before_flag)
			{
				ADD_FAILURE() << "never found";
				return;
			}
		}
	});
	index.add_bank(f.bank, f.dir.path());
	done_flag.store(true);
	reader.join();
}
