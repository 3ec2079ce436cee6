/*
 * Reads the engine's meters through the JxvGuiDspInterface side of the root and compares them with
 * the getters of the effect and mix stages. FaceFixture switches the analysis on or off, then
 * plays a chord, so a test only has to take a snapshot. Nothing is rendered between the snapshot
 * and the getters, which is why exact equality can be asked for.
 */
#include "synth/effects/Effect.h"
#include "synth/effects/MixStage.h"
#include "synth/engine/JxvGuiDspInterface.h"

#include "dsp/ClipDetector.h"

#include "app/synth/support/DspRootFixture.h"

#include <gtest/gtest.h>

#include <vector>

using plx_test::DspRootFixture;

namespace
{

// The editor's face of a root that has played a chord long enough for every
// meter to read.
struct FaceFixture
{
	DspRootFixture f;
	// Bound to the root owned by f, so f must stay declared before it: members are initialised in
	// declaration order.
	JxvGuiDspInterface& face = *f.dsp;

	explicit FaceFixture(bool analysis_flag)
	{
		// Set before the render, so that all 8192 samples run under the chosen setting.
		face.activate_analysis(analysis_flag);
		for (int note : { 48, 55, 60, 64, 67 })
		{
			f.note_on(0, note);
		}
		std::vector<float> out;
		f.render(out, 8192);
	}
};

}  // namespace

TEST(JxvGuiDsp, the_meter_snapshot_holds_each_of_the_engines_meters_in_its_own_slot)
{
	FaceFixture t(true);
	JxvMeterSnapshot snap;
	t.face.read_meters(snap);
	Effect const& fx = t.f.dsp->use_effect();
	MixStage const& mix = t.f.dsp->use_mix_stage();
	bool in_out_differ = false;
	for (int chn = 0; chn < JxvMeterSnapshot::NBR_CHN; ++chn)
	{
		EXPECT_EQ(snap._peak_out_arr[chn], fx.get_peak_out_val(chn)) << chn;
		EXPECT_GT(snap._peak_out_arr[chn], 0.0f) << chn;
	}
	for (int bus = 0; bus < JxvMeterSnapshot::NBR_BUSES; ++bus)
	{
		EXPECT_EQ(snap._bus_in_arr[bus], mix.get_rms_val_input(bus)) << bus;
	}
	for (int band = 0; band < JxvMeterSnapshot::NBR_BANDS; ++band)
	{
		EXPECT_EQ(snap._band_in_arr[band], fx.get_rms_band_val_input(band)) << band;
		EXPECT_EQ(snap._band_out_arr[band], fx.get_rms_band_val_output(band)) << band;
		in_out_differ = in_out_differ || snap._band_in_arr[band] != snap._band_out_arr[band];
	}
	// Else a swap of the two would go unseen.
	EXPECT_TRUE(in_out_differ);
}

TEST(JxvGuiDsp, without_the_analysis_the_meters_stay_at_rest_and_the_clip_flag_clear)
{
	// The same chord is played as with the analysis on, so the zeros below do not come from a lack
	// of notes.
	FaceFixture t(false);
	JxvMeterSnapshot snap;
	t.face.read_meters(snap);
	for (int bus = 0; bus < JxvMeterSnapshot::NBR_BUSES; ++bus)
	{
		EXPECT_EQ(snap._bus_in_arr[bus], 0.0f) << bus;
	}
	EXPECT_FALSE(t.face.use_clip_detector().is_clipping());
}
