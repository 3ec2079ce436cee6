#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamVoiceVol.h"

#include "mppi/modulation/ModChannel.h"
#include "mppi/host/NotificationFlag.h"
#include "mppi/modulation/ParamLfoDepth.h"

#include "app/synth/support/SynthRegistryStub.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

constexpr int NBR_WRITES = 20000;

// The host writes the description while the audio thread ticks: whatever the
// interleaving, the last value written is the one the parameter ends on.
TEST(FullJxvParamThreads, the_newest_host_value_is_never_lost)
{
	plx_test::SynthRegistryStub reg;
	mppi::ModChannel chn;
	FullJxvParam<ParModAdditive<1, 1> > vol;
	auto desc_ptr = new ParamVoiceVol;
	desc_ptr->init(0, 0);
	vol.init(FullJxvParamBase::ParamSPtr(desc_ptr), reg, FullJxvParamBase::LEVEL_OFFSET, chn);
	mppi::NotificationFlag owner_flag;
	vol.set_observer(&owner_flag);
	vol.set_sample_freq(44100);
	mppi::NormalizedParamInterface& desc = vol.use_param();

	std::atomic<bool> done { false };
	std::thread writer([&] {
		for (int i = 1; i <= NBR_WRITES; ++i)
		{
			desc.set_norm_val(float(i) / NBR_WRITES);
			if ((i & 255) == 0)
			{
				vol.use_lfo_mod().use_param_depth()->set_val(0);
			}
		}
		done.store(true, std::memory_order_release);
	});
	bool in_range_flag = true;
	while (! done.load(std::memory_order_acquire))
	{
		// The owner's look, then the tick.
		(void) vol.is_lfo_changed();
		owner_flag.read_and_reset();
		vol.tick(64);
		in_range_flag = in_range_flag && vol.get_mod_val() >= 0 && vol.get_mod_val() <= 4;
	}
	writer.join();
	vol.tick(64);
	EXPECT_TRUE(in_range_flag);
	EXPECT_DOUBLE_EQ(vol.get_mod_val(), 4);
	EXPECT_FLOAT_EQ(vol.get_base_norm(), 1);
}

// The same with a sequence that ends below where it passed: a stale value
// taken late would show.
TEST(FullJxvParamThreads, a_late_tick_takes_the_last_of_many_changes)
{
	plx_test::SynthRegistryStub reg;
	mppi::ModChannel chn;
	FullJxvParam<ParModAdditive<1, 1> > vol;
	auto desc_ptr = new ParamVoiceVol;
	desc_ptr->init(0, 0);
	vol.init(FullJxvParamBase::ParamSPtr(desc_ptr), reg, FullJxvParamBase::LEVEL_OFFSET, chn);
	mppi::NormalizedParamInterface& desc = vol.use_param();

	for (int round = 0; round < 200; ++round)
	{
		const float last = float(round % 7) / 8;
		std::thread writer([&] {
			for (int i = 0; i < 100; ++i)
			{
				desc.set_norm_val(float(i % 10) / 10);
			}
			desc.set_norm_val(last);
		});
		for (int t = 0; t < 20; ++t)
		{
			vol.tick(16);
		}
		writer.join();
		vol.tick(16);
		ASSERT_FLOAT_EQ(vol.get_base_norm(), last) << round;
	}
}

}  // namespace
