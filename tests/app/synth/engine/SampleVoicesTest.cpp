/*
 * Loads a real wav through the whole sample side on one thread: a request to the store, the
 * background part and its loader, and back to the synth core's voices. The test alternates
 * check_events, which stands for the audio block, with process, which stands for the background,
 * then releases the sample and checks that the voices let go.
 */
#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/SampleBanker.h"
#include "synth/engine/SplDsp.h"
#include "synth/engine/SynthCoreSplDest.h"
#include "synth/engine/TotalSampleObject.h"

#include "app/synth/support/SampleFixture.h"
#include "support/TempEnv.h"
#include "app/synth/support/VoiceFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using plx_test::TempDir;
using plx_test::to_port;
using plx_test::write_wav;

namespace
{

// Compares the length as well as the presence, so one voice without the sample or with another
// sample's length is enough to say no.
bool every_voice_has(plx_test::VoiceFixture& f, int osc, int64_t len)
{
	for (int v = 0; v < SynthCore::NBR_VOICES; ++v)
	{
		OscWrapperMulti const& o = f.voice(v).use_osc(osc);
		if (! o.has_sample() || o.get_sample_len() != len)
		{
			return false;
		}
	}
	return true;
}

}  // namespace

// The store, banker and background part wired to the synth core's voices.
TEST(SampleVoices, a_generated_wav_loads_until_every_voice_reports_it_available)
{
	TempDir dir;
	const std::string sys_path = dir.file("saw.wav");
	ASSERT_TRUE(write_wav(sys_path, 1, 2205, [](long i, int) { return float(i % 100) / 100.0f - 0.5f; }));
	const std::string path = to_port(sys_path);

	plx_test::VoiceFixture f;
	SynthCoreSplDest dest(f.core);
	SampleBanker banker;
	SplDsp dsp(dest, banker);
	banker.set_dsp(dsp);
	JXVarnixBkg bkg;
	TotalSampleObject tso(bkg);
	dsp.set_spl_loader(tso.use_spl_loader());
	dsp.connect_proc_to_bkg_interface(bkg);
	bkg.set_spl_loader(tso.use_spl_loader());
	bkg.connect_bkg_to_proc_interface(dsp);

	const long key = bkg.make_key(path.c_str(), 0);
	dsp.set_sample(1, key, path.c_str());
	bool done_flag = false;
	// The voices are looked at right after check_events, which brings them what earlier background
	// passes got ready. The cap of 20 passes turns a load that never ends into a failed assertion
	// instead of a hang.
	for (int pass = 0; pass < 20 && ! done_flag; ++pass)
	{
		dsp.check_events();
		done_flag = every_voice_has(f, 1, 2205);
		bkg.process();
	}
	ASSERT_TRUE(done_flag);
	EXPECT_FALSE(f.voice(0).use_osc(0).has_sample());

	// Released, every voice drops it before the loader may delete it.
	dsp.set_sample(1, 0, nullptr);
	dsp.check_events();
	for (int v = 0; v < SynthCore::NBR_VOICES; ++v)
	{
		EXPECT_FALSE(f.voice(v).use_osc(1).has_sample());
	}
	// The voices have already let go here; this pass reads what the release posted, leaving the
	// request ring empty.
	bkg.process();
	EXPECT_TRUE(tso.use_spl_loader().use_port(0).use_cli_to_svr().is_empty());
}
