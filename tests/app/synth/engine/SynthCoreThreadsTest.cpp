#include "synth/engine/SynthCore.h"

#include "synth/params/ParamPhantomVca.h"

#include "app/synth/support/SynthCoreFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

constexpr int NBR_CORE_WRITES = 5000;
constexpr int PARAM_VCA_LFO_DEPTH = 392;
constexpr int PARAM_VCA_LFO_RESYNC = 396;
constexpr int PARAM_VCA_VELO = 403;
constexpr int PORTA_TIME_PARAM = 404;

// The host changes a plain setting, an LFO setting and an envelope setting
// while the audio thread renders, the amplifier's LFO still or running (its
// master then tells at every tick too): whatever the interleaving, the
// playing voices and the core end on the newest values.
TEST(SynthCoreThreadsTest, TheNewestSettingsReachTheVoices)
{
	for (float depth : { 0.0f, 0.5f })
	{
		SCOPED_TRACE(depth);
		plx_test::SynthCoreFixture fx;
		fx.param(PARAM_VCA_LFO_DEPTH).set_norm_val(depth);
		for (int v = 0; v < fx.core->get_polyphony(); ++v)
		{
			fx.note_on(0, 30 + v);
		}
		mppi::NormalizedParamInterface& velo = fx.param(PARAM_VCA_VELO);
		mppi::NormalizedParamInterface& porta = fx.param(PORTA_TIME_PARAM);
		mppi::NormalizedParamInterface& resync = fx.param(PARAM_VCA_LFO_RESYNC);
		std::atomic<bool> done { false };
		std::thread writer([&] {
			for (int i = 1; i <= NBR_CORE_WRITES; ++i)
			{
				velo.set_norm_val(float(i) / NBR_CORE_WRITES);
				porta.set_norm_val(float(NBR_CORE_WRITES - i) / NBR_CORE_WRITES);
				resync.set_norm_val(float(i % 97) / 200);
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
		ASSERT_LT(resync.get_mod_val(-1), ParamPhantomBase::FREE_RUN_MIN);
		for (int v = 0; v < fx.core->get_polyphony(); ++v)
		{
			ASSERT_TRUE(fx.core->use_voice(v).is_active()) << v;
			auto& vca = static_cast<ParamPhantomVca&>(fx.core->use_voice(v).use_phantom(Voice::ParamIndex_VCA));
			EXPECT_FLOAT_EQ(float(vca.get_amount()), float(velo.get_mod_val(-1))) << v;
			EXPECT_FALSE(vca.is_lfo_free()) << v;
			EXPECT_EQ(vca.get_start_phase(), float(resync.get_mod_val(-1))) << v;
		}
	}
}

}  // namespace
