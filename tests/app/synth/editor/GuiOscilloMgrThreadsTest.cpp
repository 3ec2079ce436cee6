#include "app/synth/support/JxvFixture.h"

#include "synth/params/FullJxvParam.h"
#include "synth/editor/GuiOscilloMgr.h"
#include "synth/engine/JxvScopeProbes.h"
#include "synth/params/ParModAdditive.h"
#include "synth/params/ParamVoiceVol.h"

#include "mppi/modulation/ParamLfoDepth.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{

// The audio thread ticks a parameter while editors come and go, each one
// hooking the DSP part's probes to it, letting go (by unselect, by restore,
// or not at all) and going: the sanitizers see any tick that reaches a
// freed editor.
TEST(GuiOscilloMgrThreads, editors_come_and_go_while_the_audio_thread_ticks_the_probes_they_hooked)
{
	JxvScopeProbes probes;
	plx_test::JxvFixture jf;
	FullJxvParam<ParModAdditive<1, 1>> vol;
	jf.bind(vol, new ParamVoiceVol, 2.0);
	vol.use_lfo_mod().use_param_depth()->set_norm_val(1);

	std::atomic<bool> done { false };
	std::atomic<long> nbr_tick { 0 };
	std::thread audio([&] {
		while (! done.load(std::memory_order_acquire))
		{
			jf.owner_flag.read_and_reset();
			vol.tick(64);
			nbr_tick.fetch_add(1, std::memory_order_relaxed);
		}
	});
	int nbr_fed = 0;
	for (int round = 0; round < 300; ++round)
	{
		auto mgr = std::make_unique<GuiOscilloMgr>();
		mgr->set_probes(probes);
		mgr->select(&vol);
		long const start = nbr_tick.load(std::memory_order_relaxed);
		while (nbr_tick.load(std::memory_order_relaxed) < start + 2)
		{
			std::this_thread::yield();
		}
		float lo = 0;
		float hi = 0;
		mgr->use_scope_probe(GuiOscilloMgr::ScopeIndex_PARAM).get_min_max(lo, hi);
		nbr_fed += (lo < 1.0f) ? 1 : 0;
		if (round % 3 == 0)
		{
			mgr->unselect(&vol);
		}
		else if (round % 3 == 1)
		{
			mgr->restore();
		}
		mgr.reset();
	}
	done.store(true, std::memory_order_release);
	audio.join();
	// Each editor saw the parameter move its trace off the bottom.
	EXPECT_EQ(300, nbr_fed);
}

}  // namespace
