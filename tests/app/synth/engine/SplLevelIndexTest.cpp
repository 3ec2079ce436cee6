#include "synth/engine/SplLevelIndex.h"
#include "synth/engine/SplSampleData.h"

#include "app/synth/support/SampleFixture.h"
#include "support/TempEnv.h"

#include "dsp/SplMipFile.h"
#include "mppi/host/BankManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{

struct IndexFixture
{
	IndexFixture()
	{
		EXPECT_TRUE(plx_test::write_flat_mips(dir.file("half.wav") + dsp::SplMipFile::EXTENSION, 3000, 16384));
		EXPECT_TRUE(plx_test::write_flat_mips(dir.file("quarter.wav") + dsp::SplMipFile::EXTENSION, 500, 8192));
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
// filter; one a quarter of full scale 1/16.
TEST(SplLevelIndex, a_bank_sample_with_shipped_levels_is_weighed_by_its_file_name)
{
	IndexFixture f;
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
			SplLevelProfile const* p = index.find(23);
			if (p != nullptr)
			{
				EXPECT_DOUBLE_EQ(p->get_power_under(1000), 0.0625);
				seen_flag = true;
			}
			else if (done_flag.load())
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
