#include "synth/engine/SynthCore.h"

#include "synth/params/ParamPhantomVca.h"

#include "app/synth/support/SynthCoreFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

constexpr int NBR_CORE_WRITES = 5000;
constexpr int PARAM_VCA_VELO = 403;
constexpr int PORTA_TIME_PARAM = 404;

// The host changes a plain setting and an envelope setting while the audio
// thread renders: whatever the interleaving, the voices in use and the core
// end on the newest values.
TEST(SynthCoreThreadsTest, TheNewestSettingsReachTheVoices)
{
	plx_test::SynthCoreFixture fx;
	mppi::NormalizedParamInterface& velo = fx.param(PARAM_VCA_VELO);
	mppi::NormalizedParamInterface& porta = fx.param(PORTA_TIME_PARAM);
	std::atomic<bool> done { false };
	std::thread writer([&] {
		for (int i = 1; i <= NBR_CORE_WRITES; ++i)
		{
			velo.set_norm_val(float(i) / NBR_CORE_WRITES);
			porta.set_norm_val(float(NBR_CORE_WRITES - i) / NBR_CORE_WRITES);
		}
		done.store(true, std::memory_order_release);
	});
	while (! done.load(std::memory_order_acquire))
	{
		fx.core->process_block(16);
	}
	writer.join();
	fx.core->process_block(16);

	EXPECT_EQ(fx.core->get_porta_time(), float(porta.get_mod_val(-1)));
	EXPECT_EQ(fx.core->get_porta_time(), 0.0f);
	for (int v = 0; v < fx.core->get_polyphony(); ++v)
	{
		auto& vca = static_cast<ParamPhantomVca&>(fx.core->use_voice(v).use_phantom(Voice::ParamIndex_VCA));
		EXPECT_FLOAT_EQ(float(vca.get_amount()), float(velo.get_mod_val(-1))) << v;
	}
}

}  // namespace
