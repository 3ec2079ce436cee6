// The effect section at rest in a long silence skips its bands, meters and
// limiter: the whole engine gives the same bits and the same meter readings
// as one whose section runs every block in full, whatever changes during the
// rest. It rests whatever block size the host uses: the engine's own cells
// decide, not where the host's blocks end.
#include "app/synth/support/DspRootFixture.h"

#include "jx_lib/ParamMasterVol.h"
#include "synth/effects/Effect.h"
#include "synth/params/ParamLimiterAmount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace effect_rest_test
{

constexpr int BAND_FIRST = 652;
constexpr int BAND_SPAN = 141;
constexpr int OFS_DLY = 0;
constexpr int OFS_FILTER_TYPE = 14;
constexpr int OFS_FILTER_FREQ = 15;
constexpr int OFS_GAIN = 113;
constexpr int OFS_PAN = 127;
constexpr int LAYOUT_FIRST = 649;
constexpr long BLOCK = 64;
constexpr long RATE = 44100;

int band_param(int band, int ofs)
{
	return BAND_FIRST + BAND_SPAN * band + ofs;
}

// Something done to the engine at a time, in the silence after a note.
struct Change
{
	const char* name;
	std::function<void(plx_test::DspRootFixture&)> act;
};

struct Take
{
	std::vector<float> out;
	// Each block's peak meters and the bands' meters.
	std::vector<float> meters;
	// Blocks that rested in the second before each change, and in all.
	std::vector<long> rest_before;
	long rest_blocks = 0;
};

// A note, then every change in turn, each after 12 s of silence (a band's ring
// is steady some 6 s after its band fell asleep, and its input meter at rest
// when the meters are on) and followed by a short note.
Take take(std::vector<Change> const& changes, bool rest_flag, long block = BLOCK)
{
	plx_test::DspRootFixture root;
	Effect& fx = root.dsp->use_effect();
	fx.allow_rest(rest_flag);
	const long stretch = 12 * RATE / block;
	const long nbr_blocks = stretch * long(changes.size() + 1);
	Take t;
	t.rest_before.assign(changes.size(), 0);
	std::vector<float> out;
	for (long blk = 0; blk < nbr_blocks; ++blk)
	{
		const long k = blk / stretch;
		const long in_stretch = blk % stretch;
		if (in_stretch == 0 && k > 0)
		{
			changes[size_t(k - 1)].act(root);
		}
		// A note a second after each change shows what it left.
		if (in_stretch == RATE / block)
		{
			root.note_on(5, 60 + int(k));
		}
		if (in_stretch == RATE / block + 20)
		{
			root.note_off(0, 60 + int(k));
		}
		root.render(out, block);
		t.out.insert(t.out.end(), out.begin(), out.end());
		t.meters.push_back(fx.get_peak_out_val(0));
		t.meters.push_back(fx.get_peak_out_val(1));
		for (int b = 0; b < 4; ++b)
		{
			t.meters.push_back(fx.get_rms_band_val_input(b));
			t.meters.push_back(fx.get_rms_band_val_output(b));
		}
		if (fx.has_rested())
		{
			++t.rest_blocks;
			if (size_t(k) < changes.size() && in_stretch >= stretch - RATE / block)
			{
				++t.rest_before[size_t(k)];
			}
		}
	}
	return t;
}

Change norm(const char* name, int index, float val)
{
	return { name, [index, val] (plx_test::DspRootFixture& r) { r.dsp->get_param_ref(index).set_norm_val(val); } };
}

void expect_same_take(Take const& ref, Take const& got)
{
	ASSERT_EQ(ref.out.size(), got.out.size());
	EXPECT_EQ(0, std::memcmp(ref.out.data(), got.out.data(), ref.out.size() * sizeof(float)));
	ASSERT_EQ(ref.meters.size(), got.meters.size());
	EXPECT_EQ(0, std::memcmp(ref.meters.data(), got.meters.data(), ref.meters.size() * sizeof(float)));
	float peak = 0;
	for (float x : ref.out)
	{
		peak = std::max(peak, std::fabs(x));
	}
	EXPECT_GT(peak, 1e-3f);
	EXPECT_EQ(ref.rest_blocks, 0);
}

TEST(EffectRestTest, a_section_at_rest_sounds_and_meters_as_one_that_runs_every_block)
{
	auto norm = [] (int index, float val)
	{
		return [index, val] (plx_test::DspRootFixture& r) { r.dsp->get_param_ref(index).set_norm_val(val); };
	};
	const std::vector<Change> changes =
	{
		{ "band gain", norm(band_param(0, OFS_GAIN), 0.9f) },
		{ "band pan", norm(band_param(1, OFS_PAN), 0.1f) },
		{ "filter type", norm(band_param(0, OFS_FILTER_TYPE), 0.4f) },
		{ "filter cutoff", norm(band_param(2, OFS_FILTER_FREQ), 0.3f) },
		{ "band delay", norm(band_param(0, OFS_DLY), 0.2f) },
		{ "layout", norm(LAYOUT_FIRST + 1, 1.0f) },
		{ "master volume", [] (plx_test::DspRootFixture& r) { r.dsp->use_effect().use_master_vol_param().set_val(0.8); } },
		{ "meters on", [] (plx_test::DspRootFixture& r) { r.dsp->use_effect().activate_signal_detection(true); } },
		{ "limiter", [] (plx_test::DspRootFixture& r) { r.dsp->use_effect().use_limiter_amount_param().set_val(0.6); } },
		{ "limiter off", [] (plx_test::DspRootFixture& r) { r.dsp->use_effect().use_limiter_amount_param().set_val(0.0); } },
		{ "meters off", [] (plx_test::DspRootFixture& r) { r.dsp->use_effect().activate_signal_detection(false); } },
		{ "tempo", [] (plx_test::DspRootFixture& r) { r.dsp->set_tempo(97); } },
		{ "clear", [] (plx_test::DspRootFixture& r) { r.dsp->clear_buffers(); } },
	};
	const Take ref = take(changes, false);
	const Take got = take(changes, true);
	expect_same_take(ref, got);
	// Each change came while the section rested, but for the limiter's end:
	// a limiter at work keeps the section from resting.
	for (size_t k = 0; k < changes.size(); ++k)
	{
		const bool limited = (std::string(changes[k].name) == "limiter off");
		EXPECT_EQ(got.rest_before[k] > 0, ! limited) << changes[k].name;
	}
}

// Host blocks off the grid cut the engine's cells into parts of every
// length at every place: the section rests there too, with the same bits.
TEST(EffectRestTest, a_section_at_rest_off_the_grid_sounds_and_meters_as_one_that_runs_every_block)
{
	const std::vector<Change> changes =
	{
		norm("band delay", band_param(0, OFS_DLY), 0.2f),
		{ "meters on", [] (plx_test::DspRootFixture& r) { r.dsp->use_effect().activate_signal_detection(true); } },
		norm("layout", LAYOUT_FIRST + 1, 1.0f),
		{ "meters off", [] (plx_test::DspRootFixture& r) { r.dsp->use_effect().activate_signal_detection(false); } },
		{ "clear", [] (plx_test::DspRootFixture& r) { r.dsp->clear_buffers(); } },
	};
	for (long block : { 100L, 37L })
	{
		SCOPED_TRACE(block);
		const Take ref = take(changes, false, block);
		const Take got = take(changes, true, block);
		expect_same_take(ref, got);
		for (size_t k = 0; k < changes.size(); ++k)
		{
			EXPECT_GT(got.rest_before[k], 0) << changes[k].name;
		}
	}
}

// Host blocks that rested over the last 2 s of 20 s of silence after a note.
long rests_in_silence(long block)
{
	plx_test::DspRootFixture root;
	Effect& fx = root.dsp->use_effect();
	std::vector<float> out;
	root.note_on(0, 60);
	root.render(out, block);
	root.note_off(0, 60);
	const long nbr_blocks = 20 * RATE / block;
	long rests = 0;
	for (long blk = 1; blk < nbr_blocks; ++blk)
	{
		root.render(out, block);
		if (blk >= nbr_blocks - 2 * RATE / block && fx.has_rested())
		{
			++rests;
		}
	}
	return rests;
}

TEST(EffectRestTest, the_section_rests_in_silence_at_any_host_block_size)
{
	for (long block : { 64L, 100L, 480L, 512L, 37L, 1000L })
	{
		SCOPED_TRACE(block);
		const long blocks = 2 * RATE / block;
		EXPECT_GE(rests_in_silence(block), blocks - 1);
	}
}

}  // namespace effect_rest_test
