/*
 * Ticks a modulator on the test's own thread, which plays the audio thread, while a second thread
 * keeps rewriting its settings, once for the LFO and once for the envelope. The writer runs until
 * the ticks are over and is then stopped by a flag and joined. Only after the join is one last
 * setting written, and a single further tick must bring it into the amount.
 */
#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/LfoModWrapper.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoPer.h"
#include "mppi/modulation/ParamLfoWf.h"

#include "lib/mppi/support/RegistryStub.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace mppi;

namespace
{

// The owner is told from both threads.
class AtomicCounter : public NotifiedInterface
{
public:
	// Relaxed order is enough, as no other data is handed over through this count.
	void notify(NotifierInterface&) override { _nbr.fetch_add(1, std::memory_order_relaxed); }
	std::atomic<int> _nbr { 0 };
};

constexpr int NBR_TICKS = 20000;

}  // namespace

// The editor or the host changes settings and a program restores a phase while
// the audio thread ticks: the flags hand the changes over.
TEST(ModWrapperThreads, lfo_settings_and_phase_cross_to_the_audio_thread)
{
	plx_test::RegistryStub reg;
	LfoModWrapper lfo;
	lfo.init("Cutoff", 63, reg, 0);
	AtomicCounter obs;
	lfo.set_observer(&obs);
	lfo.set_default_state();

	std::atomic<bool> done { false };
	std::thread writer([&] {
		for (int i = 0; ! done.load(std::memory_order_acquire); ++i)
		{
			lfo.use_param_depth()->set_norm_val(float(i % 100) * 0.01f);
			lfo.use_param_per()->set_norm_val(float(i % 50) * 0.02f);
			lfo.use_param_wf()->set_val(double(i % 10));
			// The phases go from 0 to 7 * 0.125 = 0.875 and so stay below a full cycle.
			lfo.set_phase(float(i % 8) * 0.125f);
		}
	});
	// Only the ticking thread touches this flag, so it needs no atomic.
	bool finite_flag = true;
	for (int t = 0; t < NBR_TICKS; ++t)
	{
		lfo.tick(64);
		finite_flag = finite_flag && std::isfinite(lfo.get_mod_val());
	}
	done.store(true, std::memory_order_release);
	writer.join();
	EXPECT_TRUE(finite_flag);

	// Once quiet, the last settings are in force.
	lfo.use_param_depth()->set_val(0.5);
	// The amount is read after a tick because the tick is what takes the new setting over.
	lfo.tick(64);
	EXPECT_FLOAT_EQ(0.5f, lfo.get_amount());
}

TEST(ModWrapperThreads, adsr_settings_cross_to_the_audio_thread)
{
	plx_test::RegistryStub reg;
	AdsrModWrapper env;
	env.init("Cutoff", reg, 0, true);
	AtomicCounter obs;
	env.set_observer(&obs);
	env.set_default_state();
	ModSrc trig;
	ModChannel chn;
	chn.set_source(&trig);
	chn.add_dest(&env.use_dest(0));

	std::atomic<bool> done { false };
	std::thread writer([&] {
		for (int i = 0; ! done.load(std::memory_order_acquire); ++i)
		{
			env.use_param_amt()->set_norm_val(float(i % 100) * 0.01f);
			env.use_param_atk()->set_norm_val(float(i % 20) * 0.01f);
		}
	});
	for (int t = 0; t < NBR_TICKS; ++t)
	{
		// Triggers come from the audio thread's own MIDI.
		if (t % 100 == 0)
		{
			// Alternates every 100 ticks: 1 at tick 0, -1 at tick 100, 1 again at tick 200.
			trig.publish((t % 200 == 0) ? 1.0f : -1.0f, -1);
		}
		env.tick(64);
	}
	done.store(true, std::memory_order_release);
	writer.join();
	env.use_param_amt()->set_val(-0.25);
	env.tick(64);
	EXPECT_FLOAT_EQ(-0.25f, env.get_amount());
}
