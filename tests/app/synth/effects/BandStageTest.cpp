// Effect bands that sleep through silence: the same sound as bands that
// always run, within -120 dB, whatever the settings do meanwhile.
#include "app/synth/support/DspRootFixture.h"
#include "app/synth/support/EngineHarness.h"
#include "dsp/KernelIsa.h"
#include "synth/params/ParamMatrixMixGain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace band_stage_test
{

using plx_test::EngineHarness;

constexpr int BAND_FIRST = 652;
constexpr int BAND_SPAN = 141;
constexpr int OFS_DLY = 0;
constexpr int OFS_FILTER_TYPE = 14;
constexpr int OFS_FILTER_FREQ = 15;
constexpr int OFS_FILTER_RESO = 16;
constexpr int OFS_FATNESS = 29;
constexpr int OFS_RESO = 43;
constexpr int OFS_DIST_TYPE = 57;
constexpr int OFS_DIST_LVL = 71;
constexpr int OFS_WET = 99;
constexpr int OFS_GAIN = 113;
constexpr int OFS_PAN = 127;
constexpr int LAYOUT_FIRST = 649;
constexpr long SUB = 64;
constexpr float SILENT = 1e-6f;

int band_param(int band, int ofs)
{
	return BAND_FIRST + BAND_SPAN * band + ofs;
}

// Sound at the band inputs during the first 0.1 s of every second: a decaying
// tone with a little noise, each input its own pitch.
struct Input
{
	bool sounding(long t) const { return (t % 44100) < 4410; }
	float at(int input, long t, uint32_t& seed) const
	{
		seed = seed * 1664525u + 22695477u;
		if (! sounding(t))
		{
			return 0;
		}
		const long u = t % 44100;
		const float noise = float(int32_t(seed) >> 8) * (1.0f / 8388608.0f);
		return std::exp(-u / 2000.0f)
			* (0.5f * float(std::sin(u * 2 * M_PI * (220 + 110 * input) / 44100)) + 0.01f * noise);
	}
};

struct Case
{
	const char* name;
	// Settings before the start.
	std::function<void(EngineHarness&)> set_up;
	// At the given sub-block, in a silent stretch: a change of setting.
	long change_block;
	std::function<void(EngineHarness&)> change;
	bool stereo = true;
	// Samples of the input's timeline skipped at the start.
	long input_ofs = 0;
	// Each sub-block a span rendered in two parts, as a host block that ends
	// inside the span leaves it, the change coming between the parts.
	bool split_flag = false;
};

struct Render
{
	std::vector<float> out;
	// Sub-blocks in which band 1 slept.
	long asleep_blocks = 0;
	// Largest output meter reading of a sleeping band.
	float asleep_meter = 0;
	// Sub-blocks in which band 1 ran its delay, filter and distortion in one
	// pass.
	long one_pass_blocks = 0;
	// Sub-blocks in which bands ran those side by side.
	long lane_blocks = 0;
	// Sub-blocks in which band 1 found its tick sets idle.
	long idle_tick_blocks = 0;
};

Render render(Case const& c, bool sleep_flag, long nbr_blocks, bool one_pass_flag = true, bool lanes_flag = true,
	bool idle_ticks_flag = true)
{
	EngineHarness eng;
	c.set_up(eng);
	eng.fx.activate_signal_detection(true);
	eng.fx.update_time();
	eng.fx.clear_buffers();
	eng.fx.allow_band_lanes(lanes_flag);
	eng.fx.allow_idle_ticks(idle_ticks_flag);
	for (int b = 0; b < 4; ++b)
	{
		eng.fx.use_band(b).allow_sleep(sleep_flag);
		eng.fx.use_band(b).allow_one_pass(one_pass_flag);
	}
	Render r;
	r.out.reserve(size_t(nbr_blocks * SUB * 2));
	const Input input;
	uint32_t seed = 777;
	for (long blk = 0; blk < nbr_blocks; ++blk)
	{
		const long part_len = c.split_flag ? SUB / 2 : SUB;
		if (c.split_flag)
		{
			eng.buf.use_span().start(SUB, SUB);
			eng.buf.use_span().start_stretch(SUB);
		}
		for (long pos = 0; pos < SUB; pos += part_len)
		{
			if (blk == c.change_block && c.change && pos == SUB - part_len)
			{
				c.change(eng);
			}
			// Rows other than the inputs hold what the stages before left there.
			for (int row = 0; row < ScratchBufArray::NBR_BUF; ++row)
			{
				std::fill(eng.row(row), eng.row(row) + part_len, 0.25f);
			}
			for (long j = 0; j < part_len; ++j)
			{
				for (int k = 0; k < 4; ++k)
				{
					eng.row(7 + k)[j] = input.at(k, c.input_ofs + blk * SUB + pos + j, seed);
				}
			}
			if (c.stereo)
			{
				eng.fx.process_block_stereo(part_len);
			}
			else
			{
				eng.fx.process_block_mono(part_len);
			}
			for (long j = 0; j < part_len; ++j)
			{
				r.out.push_back(eng.row(0)[j]);
				r.out.push_back(c.stereo ? eng.row(1)[j] : 0.0f);
			}
			if (c.split_flag)
			{
				eng.buf.use_span().advance(part_len);
				eng.buf.use_span().go_on();
			}
		}
		for (int b = 0; b < 4; ++b)
		{
			if (eng.fx.use_band(b).is_asleep())
			{
				r.asleep_meter = std::max(r.asleep_meter, eng.fx.get_rms_band_val_output(b));
			}
		}
		r.asleep_blocks += eng.fx.use_band(0).is_asleep() ? 1 : 0;
		r.one_pass_blocks += eng.fx.use_band(0).has_run_in_one_pass() ? 1 : 0;
		r.lane_blocks += (eng.fx.get_nbr_band_lanes() >= 2) ? 1 : 0;
		r.idle_tick_blocks += eng.fx.use_band(0).has_ticked_idle() ? 1 : 0;
	}
	return r;
}

void set_gains(EngineHarness& eng)
{
	for (int b = 0; b < 4; ++b)
	{
		eng.reg.use_param(band_param(b, OFS_GAIN)).set_val(0.12);
	}
}

void set_layout(EngineHarness& eng, int layout)
{
	eng.reg.use_param(LAYOUT_FIRST).set_val((layout >> 2) & 1);
	eng.reg.use_param(LAYOUT_FIRST + 1).set_val((layout >> 1) & 1);
	eng.reg.use_param(LAYOUT_FIRST + 2).set_val(layout & 1);
}

// 0.9 s of silence follow each sound; the changes come 0.8 s into the first.
const long BLOCKS = 4 * 44100 / SUB;
const long SILENT_BLOCK = 39690 / SUB;

TEST(BandStageTest, SleepingBandsSoundAsBandsThatAlwaysRun)
{
	const Case table[] =
	{
		{ "defaults", set_gains, -1, nullptr },
		{ "defaults mono", set_gains, -1, nullptr, false },
		{ "delays", [] (EngineHarness& e) {
			set_gains(e);
			for (int b = 0; b < 4; ++b)
			{
				e.reg.use_param(band_param(b, OFS_DLY)).set_val(0.05 * (b + 1));
			}
		}, -1, nullptr },
		{ "longer delay while asleep reads the old sound", [] (EngineHarness& e) {
			set_gains(e);
			e.reg.use_param(band_param(0, OFS_DLY)).set_val(0.02);
		}, SILENT_BLOCK, [] (EngineHarness& e) {
			e.reg.use_param(band_param(0, OFS_DLY)).set_val(1.7);
		} },
		{ "gain and pan while asleep", set_gains, SILENT_BLOCK, [] (EngineHarness& e) {
			e.reg.use_param(band_param(0, OFS_GAIN)).set_val(0.3);
			e.reg.use_param(band_param(1, OFS_PAN)).set_val(-0.8);
		} },
		{ "wet while asleep", set_gains, SILENT_BLOCK, [] (EngineHarness& e) {
			e.reg.use_param(band_param(0, OFS_WET)).set_val(0.3);
			e.reg.use_param(band_param(2, OFS_WET)).set_val(0.0);
		} },
		{ "resonant filters and distortion", [] (EngineHarness& e) {
			set_gains(e);
			const double type_arr[4] = { 4, 14, 26, 27 };
			for (int b = 0; b < 4; ++b)
			{
				e.reg.use_param(band_param(b, OFS_FILTER_TYPE)).set_val(type_arr[b]);
				e.reg.use_param(band_param(b, OFS_FILTER_FREQ)).set_val(300 + 500 * b);
				e.reg.use_param(band_param(b, OFS_FILTER_RESO)).set_val(0.9);
				e.reg.use_param(band_param(b, OFS_DIST_LVL)).set_val(0.2 * b);
			}
		}, -1, nullptr },
		{ "filter type while asleep", set_gains, SILENT_BLOCK, [] (EngineHarness& e) {
			e.reg.use_param(band_param(0, OFS_FILTER_TYPE)).set_val(11);
		} },
		{ "ring modulator", [] (EngineHarness& e) {
			set_gains(e);
			e.reg.use_param(band_param(1, OFS_FILTER_TYPE)).set_val(29);
		}, -1, nullptr },
		{ "bands in series", [] (EngineHarness& e) {
			set_gains(e);
			set_layout(e, 7);
			e.reg.use_param(band_param(1, OFS_DLY)).set_val(0.1);
		}, -1, nullptr },
		{ "layout while asleep", set_gains, SILENT_BLOCK, [] (EngineHarness& e) {
			set_layout(e, 5);
		} },
	};
	for (Case const& c : table)
	{
		const Render ref = render(c, false, BLOCKS);
		const Render got = render(c, true, BLOCKS);
		ASSERT_EQ(ref.out.size(), got.out.size()) << c.name;
		double diff = 0;
		double peak = 0;
		for (size_t i = 0; i < ref.out.size(); ++i)
		{
			diff = std::max(diff, double(std::fabs(ref.out[i] - got.out[i])));
			peak = std::max(peak, double(std::fabs(ref.out[i])));
		}
		EXPECT_LE(diff, SILENT) << c.name;
		EXPECT_GT(peak, 0.01) << c.name;
		// The saving is real: band 1 slept through part of each silence.
		EXPECT_EQ(ref.asleep_blocks, 0) << c.name;
		EXPECT_GT(got.asleep_blocks, BLOCKS / 16) << c.name;
		EXPECT_EQ(got.asleep_meter, 0.0f) << c.name;
	}
}

// What a band's units hold between blocks: their settings and where their
// fades, glides and crossfades stand.
std::vector<double> band_settings(EngineHarness& eng)
{
	std::vector<double> v;
	for (int b = 0; b < 4; ++b)
	{
		BandStage& band = eng.fx.use_band(b);
		BandTapDelayUnit const& dly = band.use_tap_delay_unit();
		BandFilterUnit const& flt = band.use_filter_unit();
		auto const& dual = flt.use_filter();
		BandDistoUnit const& dst = band.use_disto_unit();
		BandDryWetUnit const& dw = band.use_dry_wet_unit();
		BandStereoLevelUnit const& st = band.use_stereo_level_unit();
		v.insert(v.end(), {
			dly.get_dly_spl(), double(dly.is_gliding()), double(dly.get_interp_pos()),
			flt.get_cur_freq_val(), double(dual.get_active_index()), double(dual.use_module(dual.get_active_index()).get_type()),
			double(dual.is_crossfading()), double(dual.get_xfade_pos()), double(dual.is_change_pending()),
			dst.get_level(), dst.get_type(), double(dst.is_crossfading()), dst.get_post_gain(),
			dw.get_wet(), double(dw.get_fade_cnt()),
			st.get_level()._l, st.get_level()._r, double(st.get_fade_cnt())
		});
	}
	return v;
}

// Woken out of sleep by a morph's changes while its input stays silent, a
// band runs quiet: its delay read, filter and distortion leave the row the
// shut gain leaves, their settings moving as over the block. Bit for bit,
// its sound and its units' settings block by block are those of a band that
// ran in full, through the changes and when sound comes back, also while the
// changes go on into the sound. A ring modulator, and a delay that would
// read further back than the silence the ring holds, run in full.
TEST(BandStageTest, a_band_woken_on_silence_runs_quiet_with_the_sound_and_settings_of_a_band_that_ran_in_full)
{
	// The sound stops at 0.1 s; the bands sleep by 0.4 s. The morph moves
	// the settings in every block from 0.9 s, for 0.07 s or into the sound
	// that comes back at 1 s.
	const long morph_start = SILENT_BLOCK;
	const long morph_short = 48;
	const long morph_long = 44100 / SUB - SILENT_BLOCK + 60;
	struct MorphCase
	{
		const char* name;
		std::function<void(EngineHarness&)> set_up;
		long nbr_blocks;
		// Step k of n of the morph.
		std::function<void(EngineHarness&, long k, long n)> step;
		// Whether bands 1 to 4 run quiet.
		bool quiet_arr[4];
	};
	auto lerp = [] (double a, double b, long k, long n) { return a + (b - a) * double(k + 1) / double(n); };
	const MorphCase table[] =
	{
		{ "delay times glide", set_gains, morph_short, [=] (EngineHarness& e, long k, long n) {
			for (int b = 0; b < 4; ++b)
			{
				e.reg.use_param(band_param(b, OFS_DLY)).set_val(lerp(0.01, 0.03 + 0.05 * b, k, n));
			}
		}, { true, true, true, true } },
		{ "filter types, cutoffs and resonances", set_gains, morph_short, [=] (EngineHarness& e, long k, long n) {
			const double type_arr[4] = { 11, 14, 17, 26 };
			for (int b = 0; b < 4; ++b)
			{
				if (k == n / 3)
				{
					e.reg.use_param(band_param(b, OFS_FILTER_TYPE)).set_val(type_arr[b]);
				}
				e.reg.use_param(band_param(b, OFS_FILTER_FREQ)).set_val(lerp(300, 4000 - 600 * b, k, n));
				e.reg.use_param(band_param(b, OFS_FILTER_RESO)).set_val(lerp(0.1, 0.9, k, n));
				e.reg.use_param(band_param(b, OFS_FATNESS)).set_val(lerp(0.5, 0.1, k, n));
			}
		}, { true, true, true, true } },
		{ "distortion levels and types", set_gains, morph_short, [=] (EngineHarness& e, long k, long n) {
			for (int b = 0; b < 4; ++b)
			{
				e.reg.use_param(band_param(b, OFS_DIST_LVL)).set_val(lerp(0, 0.2 + 0.2 * b, k, n));
				e.reg.use_param(band_param(b, OFS_DIST_TYPE)).set_val(lerp(0, 0.3 * b, k, n));
			}
		}, { true, true, true, true } },
		{ "wet, gain and pan", set_gains, morph_short, [=] (EngineHarness& e, long k, long n) {
			for (int b = 0; b < 4; ++b)
			{
				e.reg.use_param(band_param(b, OFS_WET)).set_val(lerp(1, 0.25 * b, k, n));
				e.reg.use_param(band_param(b, OFS_GAIN)).set_val(lerp(0.12, 0.3, k, n));
				e.reg.use_param(band_param(b, OFS_PAN)).set_val(lerp(0, 0.8 - 0.5 * b, k, n));
			}
		}, { true, true, true, true } },
		{ "everything, into the sound", set_gains, morph_long, [=] (EngineHarness& e, long k, long n) {
			for (int b = 0; b < 4; ++b)
			{
				e.reg.use_param(band_param(b, OFS_DLY)).set_val(lerp(0.01, 0.02 * (b + 1), k, n));
				e.reg.use_param(band_param(b, OFS_FILTER_FREQ)).set_val(lerp(500, 3000, k, n));
				e.reg.use_param(band_param(b, OFS_DIST_LVL)).set_val(lerp(0, 0.5, k, n));
				e.reg.use_param(band_param(b, OFS_WET)).set_val(lerp(1, 0.6, k, n));
				e.reg.use_param(band_param(b, OFS_GAIN)).set_val(lerp(0.12, 0.2, k, n));
				if (k == n / 2)
				{
					e.reg.use_param(band_param(b, OFS_FILTER_TYPE)).set_val(14);
				}
			}
		}, { true, true, true, true } },
		{ "a ring modulator runs in full", set_gains, morph_short, [=] (EngineHarness& e, long k, long n) {
			if (k == 0)
			{
				e.reg.use_param(band_param(1, OFS_FILTER_TYPE)).set_val(29);
			}
			for (int b = 0; b < 4; ++b)
			{
				e.reg.use_param(band_param(b, OFS_GAIN)).set_val(lerp(0.12, 0.3, k, n));
			}
		}, { true, false, true, true } },
		{ "a delay past the silence runs in full", set_gains, morph_short, [=] (EngineHarness& e, long k, long n) {
			// 1.7 beats: 0.85 s back, where the sound was.
			if (k == 0)
			{
				e.reg.use_param(band_param(0, OFS_DLY)).set_val(1.7);
			}
			for (int b = 1; b < 4; ++b)
			{
				e.reg.use_param(band_param(b, OFS_GAIN)).set_val(lerp(0.12, 0.3, k, n));
			}
		}, { false, true, true, true } },
	};
	struct Take
	{
		std::vector<float> out;
		std::vector<std::vector<double>> settings;
		long quiet_arr[4] = {};
	};
	auto take = [&] (MorphCase const& c, bool quiet_flag) {
		EngineHarness eng;
		c.set_up(eng);
		eng.fx.activate_signal_detection(true);
		eng.fx.update_time();
		eng.fx.clear_buffers();
		eng.fx.allow_quiet_wake(quiet_flag);
		Take t;
		const Input input;
		uint32_t seed = 777;
		for (long blk = 0; blk < BLOCKS; ++blk)
		{
			if (blk >= morph_start && blk < morph_start + c.nbr_blocks)
			{
				c.step(eng, blk - morph_start, c.nbr_blocks);
			}
			for (int row = 0; row < ScratchBufArray::NBR_BUF; ++row)
			{
				std::fill(eng.row(row), eng.row(row) + SUB, 0.25f);
			}
			for (long j = 0; j < SUB; ++j)
			{
				for (int k = 0; k < 4; ++k)
				{
					eng.row(7 + k)[j] = input.at(k, blk * SUB + j, seed);
				}
			}
			eng.fx.process_block_stereo(SUB);
			t.out.insert(t.out.end(), eng.row(0), eng.row(0) + SUB);
			t.out.insert(t.out.end(), eng.row(1), eng.row(1) + SUB);
			t.settings.push_back(band_settings(eng));
			for (int b = 0; b < 4; ++b)
			{
				t.quiet_arr[b] += eng.fx.use_band(b).has_run_quiet() ? 1 : 0;
			}
		}
		return t;
	};
	for (MorphCase const& c : table)
	{
		const Take ref = take(c, false);
		const Take got = take(c, true);
		ASSERT_EQ(ref.out.size(), got.out.size()) << c.name;
		long diff_blk = -1;
		for (size_t i = 0; i < ref.out.size() && diff_blk < 0; ++i)
		{
			if (std::memcmp(&ref.out[i], &got.out[i], sizeof(float)) != 0)
			{
				diff_blk = long(i) / (2 * SUB);
			}
		}
		EXPECT_EQ(diff_blk, -1) << c.name;
		long settings_blk = -1;
		for (size_t k = 0; k < ref.settings.size() && settings_blk < 0; ++k)
		{
			settings_blk = (ref.settings[k] == got.settings[k]) ? -1 : long(k);
		}
		EXPECT_EQ(settings_blk, -1) << c.name;
		for (int b = 0; b < 4; ++b)
		{
			EXPECT_EQ(ref.quiet_arr[b], 0) << c.name << ", band " << b + 1;
			if (c.quiet_arr[b])
			{
				EXPECT_GE(got.quiet_arr[b], 16) << c.name << ", band " << b + 1;
			}
			else
			{
				EXPECT_EQ(got.quiet_arr[b], 0) << c.name << ", band " << b + 1;
			}
		}
	}
}

// Bands whose tick sets are idle skip them until a setting changes: they give
// the bits of bands that tick every set in every tick, whatever changes while
// they sound or sleep, a filter type (which wakes no tick set) included.
TEST(BandStageTest, bands_that_skip_idle_ticks_sound_as_bands_that_tick_every_set)
{
	const long sounding_block = 20;
	// Still sounding, the settings' glides from the start over.
	const long settled_block = 50;
	auto set_low_passes = [] (EngineHarness& e) {
		set_gains(e);
		for (int b = 0; b < 4; ++b)
		{
			e.reg.use_param(band_param(b, OFS_FILTER_TYPE)).set_val(4);
			e.reg.use_param(band_param(b, OFS_FILTER_FREQ)).set_val(900 * (b + 1));
		}
	};
	const Case table[] =
	{
		{ "nothing changes", set_gains, -1, nullptr },
		{ "cutoff while sounding", set_gains, sounding_block, [] (EngineHarness& e) {
			e.reg.use_param(band_param(0, OFS_FILTER_FREQ)).set_val(700);
			e.reg.use_param(band_param(2, OFS_FILTER_FREQ)).set_val(2000);
		} },
		{ "filter type while sounding", set_gains, sounding_block, [] (EngineHarness& e) {
			e.reg.use_param(band_param(1, OFS_FILTER_TYPE)).set_val(11);
		} },
		{ "filter type while asleep", set_gains, SILENT_BLOCK, [] (EngineHarness& e) {
			e.reg.use_param(band_param(0, OFS_FILTER_TYPE)).set_val(11);
		} },
		{ "delay while sounding", set_gains, sounding_block, [] (EngineHarness& e) {
			e.reg.use_param(band_param(0, OFS_DLY)).set_val(0.03);
		} },
		{ "distortion while sounding", set_gains, sounding_block, [] (EngineHarness& e) {
			e.reg.use_param(band_param(3, OFS_DIST_LVL)).set_val(0.4);
		} },
		{ "wet, gain and pan while sounding", set_gains, sounding_block, [] (EngineHarness& e) {
			e.reg.use_param(band_param(0, OFS_WET)).set_val(0.5);
			e.reg.use_param(band_param(1, OFS_GAIN)).set_val(0.3);
			e.reg.use_param(band_param(2, OFS_PAN)).set_val(-0.6);
		} },
		{ "layout while sounding", set_gains, sounding_block, [] (EngineHarness& e) {
			set_layout(e, 5);
		} },
		{ "cutoff in a span's later part", set_low_passes, settled_block, [] (EngineHarness& e) {
			e.reg.use_param(band_param(0, OFS_FILTER_FREQ)).set_val(700);
		}, true, 0, true },
		{ "cutoff in a span's later part while asleep", set_low_passes, SILENT_BLOCK, [] (EngineHarness& e) {
			e.reg.use_param(band_param(1, OFS_FILTER_FREQ)).set_val(2000);
		}, true, 0, true },
		{ "distortion in a span's later part", set_low_passes, settled_block, [] (EngineHarness& e) {
			e.reg.use_param(band_param(3, OFS_DIST_LVL)).set_val(0.4);
		}, true, 0, true },
	};
	for (Case const& c : table)
	{
		SCOPED_TRACE(c.name);
		const Render ref = render(c, true, BLOCKS, true, true, false);
		const Render got = render(c, true, BLOCKS, true, true, true);
		ASSERT_EQ(ref.out.size(), got.out.size());
		EXPECT_EQ(std::memcmp(ref.out.data(), got.out.data(), ref.out.size() * sizeof(float)), 0);
		float peak = 0;
		for (float x : ref.out)
		{
			peak = std::max(peak, std::fabs(x));
		}
		EXPECT_GT(peak, 0.01f);
		EXPECT_EQ(ref.idle_tick_blocks, 0);
		EXPECT_GT(got.idle_tick_blocks, BLOCKS / 2);
	}
}

// A band whose delay, filter and distortion run in one pass gives the bits of
// its units run one after the other, and falls back to them for a block
// that one pass does not cover (a glide, a filter crossfade, a level ramp,
// more than one filter stage, shaping), then takes one pass again.
TEST(BandStageTest, ABandInOnePassSoundsAsItsUnitsOneAfterTheOther)
{
	// Sounding: the changes come while the input plays.
	const long change_block = 20;
	auto set_filter = [] (EngineHarness& e, double type, double freq, double reso) {
		for (int b = 0; b < 4; ++b)
		{
			e.reg.use_param(band_param(b, OFS_FILTER_TYPE)).set_val(type);
			e.reg.use_param(band_param(b, OFS_FILTER_FREQ)).set_val(freq * (b + 1));
			e.reg.use_param(band_param(b, OFS_RESO)).set_val(reso);
		}
	};
	auto set_delays = [] (EngineHarness& e) {
		for (int b = 0; b < 4; ++b)
		{
			e.reg.use_param(band_param(b, OFS_DLY)).set_val(0.05 * (b + 1));
		}
	};
	struct OnePassCase
	{
		Case c;
		long nbr_blocks;
		// Some blocks of band 1 need the units one after the other.
		bool fallback_flag;
		// No band feeds another, so awake bands may share one pass in lanes.
		bool lanes_flag = true;
	};
	const OnePassCase table[] =
	{
		{ { "defaults", set_gains, -1, nullptr }, BLOCKS, false },
		{ { "defaults mono", set_gains, -1, nullptr, false }, BLOCKS, false },
		// The delays glide in from 0 first. Past the ring's end (262144
		// samples) the reads wrap inside a block, while the input sounds.
		{ { "delays, the ring wrapping", [=] (EngineHarness& e) { set_gains(e); set_delays(e); }, -1, nullptr,
			true, 44100 - 262144 % 44100 + 2000 }, 270000 / SUB, true },
		{ { "resonant low-pass, high-pass, band-pass, peak", [=] (EngineHarness& e) {
			set_gains(e);
			const double type_arr[4] = { 4, 11, 17, 22 };
			for (int b = 0; b < 4; ++b)
			{
				e.reg.use_param(band_param(b, OFS_FILTER_TYPE)).set_val(type_arr[b]);
				e.reg.use_param(band_param(b, OFS_FILTER_FREQ)).set_val(400 + 700 * b);
				e.reg.use_param(band_param(b, OFS_RESO)).set_val(0.8);
				e.reg.use_param(band_param(b, OFS_FATNESS)).set_val(0.9);
			}
		}, -1, nullptr }, BLOCKS, false },
		{ { "a cutoff sweep", [=] (EngineHarness& e) { set_gains(e); set_filter(e, 4, 500, 0.6); },
			change_block, [=] (EngineHarness& e) { set_filter(e, 4, 2500, 0.6); } }, BLOCKS, false },
		{ { "fatness ramps the level", [=] (EngineHarness& e) { set_gains(e); set_filter(e, 4, 900, 0.7); },
			change_block, [] (EngineHarness& e) {
				e.reg.use_param(band_param(0, OFS_FATNESS)).set_val(0.1);
			} }, BLOCKS, true },
		{ { "type change crossfades", [=] (EngineHarness& e) { set_gains(e); set_filter(e, 4, 900, 0.3); },
			change_block, [=] (EngineHarness& e) { set_filter(e, 11, 900, 0.3); } }, BLOCKS, true },
		{ { "two stages", [=] (EngineHarness& e) { set_gains(e); set_filter(e, 5, 900, 0.3); },
			change_block, [=] (EngineHarness& e) { set_filter(e, 4, 900, 0.3); } }, BLOCKS, true },
		{ { "distortion on", set_gains, change_block, [] (EngineHarness& e) {
			e.reg.use_param(band_param(0, OFS_DIST_LVL)).set_val(0.3);
		} }, BLOCKS, true },
		{ { "delay glide", [=] (EngineHarness& e) { set_gains(e); set_delays(e); },
			change_block, [] (EngineHarness& e) {
				e.reg.use_param(band_param(0, OFS_DLY)).set_val(0.07);
			} }, BLOCKS, true },
		// A band that reads another's result waits for it: no lanes.
		{ { "two bands in series", [] (EngineHarness& e) { set_gains(e); set_layout(e, 2); }, -1, nullptr },
			BLOCKS, false, false },
		{ { "all bands in series", [] (EngineHarness& e) { set_gains(e); set_layout(e, 7); }, -1, nullptr },
			BLOCKS, false, false },
	};
	// With AVX2, bands side by side also run their one passes in lanes.
	const bool avx2_was = dsp::KernelIsa::is_avx2();
	dsp::KernelIsa::use_avx2(__builtin_cpu_supports("avx2"));
	for (OnePassCase const& t : table)
	{
		const Render ref = render(t.c, false, t.nbr_blocks, false);
		const Render got = render(t.c, false, t.nbr_blocks, true);
		ASSERT_EQ(ref.out.size(), got.out.size()) << t.c.name;
		long diff_pos = -1;
		for (size_t i = 0; i < ref.out.size() && diff_pos < 0; ++i)
		{
			if (std::memcmp(&ref.out[i], &got.out[i], sizeof(float)) != 0)
			{
				diff_pos = long(i);
			}
		}
		EXPECT_EQ(diff_pos, -1) << t.c.name;
		double peak = 0;
		for (float x : got.out)
		{
			peak = std::max(peak, double(std::fabs(x)));
		}
		EXPECT_GT(peak, 0.01) << t.c.name;
		EXPECT_EQ(ref.one_pass_blocks, 0) << t.c.name;
		EXPECT_GE(got.one_pass_blocks, 16) << t.c.name;
		if (t.fallback_flag)
		{
			EXPECT_LT(got.one_pass_blocks, t.nbr_blocks) << t.c.name;
		}
		else
		{
			EXPECT_EQ(got.one_pass_blocks, t.nbr_blocks) << t.c.name;
		}
		EXPECT_EQ(ref.lane_blocks, 0) << t.c.name;
		if (dsp::KernelIsa::is_avx2() && t.c.stereo)
		{
			if (t.lanes_flag)
			{
				EXPECT_GE(got.lane_blocks, 16) << t.c.name;
			}
			else
			{
				EXPECT_EQ(got.lane_blocks, 0) << t.c.name;
			}
			// Lanes alone against the same one passes band after band.
			const Render apart = render(t.c, false, t.nbr_blocks, true, false);
			EXPECT_EQ(apart.lane_blocks, 0) << t.c.name;
			EXPECT_EQ(std::memcmp(apart.out.data(), got.out.data(), sizeof(float) * got.out.size()), 0) << t.c.name;
		}
	}
	dsp::KernelIsa::use_avx2(avx2_was);
}

// A program loaded just before a clear sounds from the clear on: no glide
// of the cutoff toward it and no crossfade to its filter type.
TEST(BandStageTest, AClearTakesTheFilterOfAProgramSetJustBefore)
{
	EngineHarness eng;
	eng.reg.use_param(band_param(0, OFS_FILTER_FREQ)).set_val(300);
	eng.reg.use_param(band_param(0, OFS_FILTER_TYPE)).set_val(14);
	eng.fx.clear_buffers();
	BandFilterUnit const& unit = eng.fx.use_band(0).use_filter_unit();
	EXPECT_NEAR(unit.get_cur_freq_val(), 300, 1e-3);
	EXPECT_FALSE(unit.use_filter().is_crossfading());
	EXPECT_FALSE(unit.use_filter().is_change_pending());
	EXPECT_EQ(unit.use_filter().use_module(unit.use_filter().get_active_index()).get_type(), 14);
}

// Sound at the input, a tail in the delay line or an unfinished fade keeps a
// band awake.
TEST(BandStageTest, ABandSleepsOnlyOnceInputAndTailAreSilent)
{
	EngineHarness eng;
	set_gains(eng);
	// 1 beat at 120 BPM: 22050 samples.
	eng.reg.use_param(band_param(0, OFS_DLY)).set_val(1.0);
	eng.fx.update_time();
	eng.fx.clear_buffers();
	BandStage& band = eng.fx.use_band(0);
	auto run = [&eng] (float x) {
		eng.clear_rows();
		std::fill(eng.row(7), eng.row(7) + SUB, x);
		eng.fx.process_block_stereo(SUB);
	};
	for (int i = 0; i < 10; ++i)
	{
		run(0.5f);
	}
	EXPECT_FALSE(band.is_asleep());
	// The delayed sound is still to come: 0.5 s of silence is not enough.
	long blk = 0;
	for (; blk < 22050 / SUB && ! band.is_asleep(); ++blk)
	{
		run(0);
	}
	EXPECT_FALSE(band.is_asleep());
	for (; blk < 3 * 22050 / SUB && ! band.is_asleep(); ++blk)
	{
		run(0);
	}
	EXPECT_TRUE(band.is_asleep());
	run(0.5f);
	EXPECT_FALSE(band.is_asleep());
}

// A band asleep behind sounding buses: the mix stage makes its input anew in
// every block, from gains of zero, so the row holds the same offsets each
// time and the band keeps it as a repeat of its ring's last write, neither
// scanned nor written. Bit for bit, its ring and its sound once woken (its
// delay reading back what the ring took while it slept) are those of a band
// that wrote every block: at several block lengths, past the ring's end and
// with the meters on; lengths in turn never repeat a write.
TEST(BandStageTest, ABandAsleepOnARowMixedAnewKeepsTheRingOfOneThatWritesIt)
{
	struct Case
	{
		const char* name;
		// Block lengths, in turn.
		std::vector<long> blocks;
		// When the first bus reaches band 4, which wakes it.
		long wake_at;
		bool meters;
		// "RM" carries noise this far below -160 dB, which band 4 takes:
		// silent rows that differ.
		float rm_lvl;
		bool matched;
	};
	const Case table[] =
	{
		{ "block 64, asleep past the ring's end", { 64 }, 7 * 44100, false, 0, true },
		{ "block 16, meters on", { 16 }, 2 * 44100, true, 0, true },
		{ "odd block 37", { 37 }, 2 * 44100, false, 0, true },
		{ "blocks 48 and 16 in turn", { 48, 16 }, 2 * 44100, false, 0, false },
		{ "silent rows that differ, block 64", { 64 }, 2 * 44100, false, 1e-9f, false },
	};
	struct Take
	{
		std::vector<float> out;
		std::vector<float> ring;
		int64_t write_pos = 0;
		long matched_blocks = 0;
		long asleep_blocks = 0;
	};
	auto take = [] (Case const& c, bool match_flag)
	{
		EngineHarness eng;
		// Only band 4 is heard; the others sound at their inputs.
		for (int b = 0; b < 3; ++b)
		{
			eng.reg.use_param(band_param(b, OFS_GAIN)).set_val(0);
		}
		eng.reg.use_param(band_param(3, OFS_GAIN)).set_val(1);
		eng.reg.use_param(band_param(3, OFS_DLY)).set_val(0.3);
		eng.fx.activate_signal_detection(c.meters);
		eng.mix.activate_rms_detection(c.meters);
		eng.fx.update_time();
		eng.fx.clear_buffers();
		BandStage& band = eng.fx.use_band(3);
		band.allow_input_match(match_flag);
		Take t;
		uint32_t seed = 99;
		auto noise = [&seed] () {
			seed = seed * 1664525u + 1013904223u;
			return float(int32_t(seed) >> 8) * (1.0f / 8388608.0f);
		};
		const long end = c.wake_at + 44100;
		long pos = 0;
		for (size_t k = 0; pos < end; ++k)
		{
			const long n = c.blocks[k % c.blocks.size()];
			if (pos <= c.wake_at && pos + n > c.wake_at)
			{
				// The gain from bus 1 to band 4.
				eng.reg.use_param(EngineHarness::MIX_FIRST + 14 * 3).set_val(ParamMatrixMixGain::conv_gain_to_pos(0.5));
			}
			for (int row = 0; row < ScratchBufArray::NBR_BUF; ++row)
			{
				std::fill(eng.row(row), eng.row(row) + ScratchBufArray::MAX_LEN, 0.25f);
			}
			// Buses 1 to 3 sound, below and above zero.
			for (long j = 0; j < n; ++j)
			{
				for (int bus = 0; bus < 3; ++bus)
				{
					eng.row(3 + bus)[j] = 0.3f * float(std::sin((pos + j) * 2 * M_PI * (110 + 50 * bus) / 44100)) + 0.05f * noise();
				}
				eng.row(6)[j] = (c.rm_lvl > 0) ? c.rm_lvl * noise() : 0.0f;
			}
			eng.run_mix(n);
			eng.run_fx(n);
			t.out.insert(t.out.end(), eng.row(0), eng.row(0) + n);
			t.out.insert(t.out.end(), eng.row(1), eng.row(1) + n);
			t.matched_blocks += band.has_matched_input() ? 1 : 0;
			t.asleep_blocks += (pos < c.wake_at && band.is_asleep()) ? 1 : 0;
			pos += n;
		}
		TapDlyMem const& mem = band.use_tap_delay_unit().use_dly_mem();
		t.ring.assign(mem.use_buffer_data(), mem.use_buffer_data() + mem.get_buf_size());
		t.write_pos = mem.get_write_pos();
		EXPECT_FALSE(band.is_asleep()) << c.name;
		return t;
	};
	auto same_bits = [] (std::vector<float> const& a, std::vector<float> const& b) {
		return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
	};
	for (Case const& c : table)
	{
		const Take ref = take(c, false);
		const Take got = take(c, true);
		EXPECT_TRUE(same_bits(ref.out, got.out)) << c.name;
		EXPECT_TRUE(same_bits(ref.ring, got.ring)) << c.name;
		EXPECT_EQ(ref.write_pos, got.write_pos) << c.name;
		// Band 4 slept, and woke to its delayed sound.
		EXPECT_GT(got.asleep_blocks, 0) << c.name;
		EXPECT_GT(*std::max_element(got.out.end() - 44100, got.out.end()), 1e-3f) << c.name;
		EXPECT_EQ(ref.matched_blocks, 0) << c.name;
		EXPECT_EQ(got.matched_blocks > 0, c.matched) << c.name;
	}
}

// The whole engine, notes through the voices, the mix stage and the bands:
// two notes with a second of silence between them.
TEST(BandStageTest, TheEngineSoundsTheSameWhenItsBandsSleep)
{
	struct Take
	{
		std::vector<float> out;
		long asleep_blocks = 0;
	};
	auto take = [] (bool sleep_flag)
	{
		plx_test::DspRootFixture root;
		for (int b = 0; b < 4; ++b)
		{
			root.dsp->use_effect().use_band(b).allow_sleep(sleep_flag);
		}
		Take t;
		const long block = 512;
		const long nbr_blocks = 3 * 44100 / block;
		std::vector<float> out;
		for (long blk = 0; blk < nbr_blocks; ++blk)
		{
			if (blk == 0 || blk == 2 * 44100 / block)
			{
				root.note_on(0, 60);
				root.note_on(100, 67);
			}
			if (blk == 20 || blk == 2 * 44100 / block + 20)
			{
				root.note_off(0, 60);
				root.note_off(0, 67);
			}
			root.render(out, block);
			t.out.insert(t.out.end(), out.begin(), out.end());
			for (int b = 0; b < 4; ++b)
			{
				t.asleep_blocks += root.dsp->use_effect().use_band(b).is_asleep() ? 1 : 0;
			}
		}
		return t;
	};
	const Take ref = take(false);
	const Take got = take(true);
	ASSERT_EQ(ref.out.size(), got.out.size());
	double diff = 0;
	double peak = 0;
	for (size_t i = 0; i < ref.out.size(); ++i)
	{
		diff = std::max(diff, double(std::fabs(ref.out[i] - got.out[i])));
		peak = std::max(peak, double(std::fabs(ref.out[i])));
	}
	EXPECT_LE(diff, SILENT);
	EXPECT_GT(peak, 1e-3);
	EXPECT_EQ(ref.asleep_blocks, 0);
	EXPECT_GT(got.asleep_blocks, 0);
}

}  // namespace band_stage_test
