// The 4 x 4 gain matrix from the voice buses to the band inputs.
#include "synth/params/ParamMatrixMixGain.h"

#include "app/synth/support/DspRootFixture.h"
#include "app/synth/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using plx_test::EngineHarness;

class MixStageTest : public ::testing::Test
{
protected:
	// Bus k carries the constant k + 1.
	void fill_buses()
	{
		for (int k = 0; k < 4; ++k)
		{
			std::fill(eng.row(3 + k), eng.row(3 + k) + 128, float(k + 1));
		}
	}

	// Band input sample without the anti-denormal offsets.
	float band(int k, int j) { return eng.row(7 + k)[j]; }

	void set_gain(int bus, int band, double gain)
	{
		eng.reg.use_param(406 + 14 * (4 * bus + band)).set_val(ParamMatrixMixGain::conv_gain_to_pos(gain));
	}

	EngineHarness eng;
};

// Nothing sounds after a clear: the gains hold from its first block.
TEST(MixStageStartTest, DefaultsSendEachBusToItsBandFromTheFirstBlock)
{
	EngineHarness eng(44100, false);
	// The first clear.
	eng.mix.set_sample_freq(44100);
	auto fill_buses = [&eng] ()
	{
		for (int k = 0; k < 4; ++k)
		{
			std::fill(eng.row(3 + k), eng.row(3 + k) + 128, float(k + 1));
		}
	};
	auto band = [&eng] (int k, int j) { return eng.row(7 + k)[j]; };
	fill_buses();
	eng.run_mix(64);
	for (int k = 0; k < 4; ++k)
	{
		for (int j = 1; j < 64; ++j)
		{
			if (j % 16 == 0)
			{
				continue;
			}
			ASSERT_NEAR(band(k, j), 0.25f * (k + 1), 1e-6) << k << " " << j;
		}
	}
	EXPECT_FALSE(eng.mix.is_fading());
	fill_buses();
	eng.run_mix(64);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_NEAR(band(k, 5), 0.25f * (k + 1), 1e-6);
		EXPECT_NEAR(eng.mix.get_gain(k, k), 0.25, 1e-6);
		EXPECT_EQ(eng.mix.get_gain(k, (k + 1) % 4), 0.0);
	}
}

TEST_F(MixStageTest, AChangeDuringAFadeWaitsForItsEnd)
{
	fill_buses();
	eng.run_mix(64);
	set_gain(0, 1, 1.0);
	fill_buses();
	eng.run_mix(32);
	EXPECT_TRUE(eng.mix.is_fading());
	set_gain(0, 1, 0.5);
	fill_buses();
	eng.run_mix(32);
	// The first fade (to 1) has run its 64 samples.
	EXPECT_NEAR(band(1, 31), 2 * 0.25f + 1.0f * 63 / 64, 1e-5);
	fill_buses();
	eng.run_mix(64);
	EXPECT_NEAR(band(1, 63), 2 * 0.25f + 1.0f + (0.5f - 1.0f) * 63 / 64, 1e-5);
	EXPECT_NEAR(eng.mix.get_gain(0, 1), 0.5, 1e-6);
}

TEST_F(MixStageTest, SubAndRmStayInUseUntilTheirFadeOutEnds)
{
	fill_buses();
	eng.run_mix(64);
	EXPECT_TRUE(eng.mix.is_using_sub());
	set_gain(2, 2, 0);
	set_gain(3, 3, 0);
	fill_buses();
	eng.mix.process_block_pre(32);
	EXPECT_TRUE(eng.mix.is_using_sub());
	eng.mix.process_block(32);
	eng.mix.process_block_pre(32);
	EXPECT_TRUE(eng.mix.is_using_sub());
	eng.mix.process_block(32);
	EXPECT_FALSE(eng.mix.is_using_sub());
	// Their buses are not read any more.
	std::fill(eng.row(5), eng.row(5) + 64, NAN);
	std::fill(eng.row(6), eng.row(6) + 64, NAN);
	eng.mix.activate_rms_detection(false);
	eng.run_mix(64);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_TRUE(std::isfinite(band(k, 10))) << k;
	}
}

// The voices leave the "RM" bus unmade only while nothing would read it: a
// gain of its row that is not 0, before or after a fade, or the meters.
TEST_F(MixStageTest, the_ring_bus_is_used_while_a_gain_of_its_row_its_fade_or_the_meters_read_it)
{
	enum Act { RUN, RM_B4_OFF, RM_B1_ON, RM_B1_OFF, SUB_OFF, METERS_ON, METERS_OFF };
	const struct
	{
		Act _act;
		bool _rm_flag;
	} step_arr[] = {
		// The defaults send "RM" to band 4.
		{ RUN, true },
		{ RM_B4_OFF, true },
		{ RUN, true },
		// Its fade of 64 samples has ended.
		{ RUN, false },
		{ RUN, false },
		// A gain leaving 0 reads the bus from its fade's first sample.
		{ RM_B1_ON, true },
		{ RUN, true },
		{ RM_B1_OFF, true },
		{ RUN, true },
		{ RUN, false },
		{ METERS_ON, true },
		{ METERS_OFF, true },
		// The meters have fallen to 0.
		{ RUN, false },
		{ SUB_OFF, false },
		{ RUN, false },
		{ METERS_ON, true },
	};
	eng.mix.activate_rms_detection(false);
	fill_buses();
	eng.run_mix(64);
	int index = 0;
	for (auto const& step : step_arr)
	{
		SCOPED_TRACE(index++);
		switch (step._act)
		{
		case RM_B4_OFF:
			set_gain(3, 3, 0);
			break;
		case RM_B1_ON:
			set_gain(3, 0, 0.5);
			break;
		case RM_B1_OFF:
			set_gain(3, 0, 0);
			break;
		case SUB_OFF:
			set_gain(2, 2, 0);
			break;
		case METERS_ON:
			eng.mix.activate_rms_detection(true);
			break;
		case METERS_OFF:
			eng.mix.activate_rms_detection(false);
			break;
		default:
			break;
		}
		fill_buses();
		eng.mix.process_block_pre(32);
		EXPECT_EQ(eng.mix.is_using_rm(), step._rm_flag);
		eng.mix.process_block(32);
	}
}

// Whatever the matrix, each band input is the sum of its buses' terms in the
// order of the pairs, (Bus1 + Bus2) + (Sub + RM), to the bit wherever it is
// not zero. While no band takes two buses, a bus that no gain takes is not
// read: not even a NaN there reaches a band.
TEST_F(MixStageTest, each_band_input_is_its_buses_times_their_gains_and_a_bus_no_gain_takes_is_not_read)
{
	struct Gain
	{
		int _bus;
		int _band;
		double _gain;
	};
	const struct
	{
		const char* _name;
		std::vector<Gain> _gain_arr;
	} case_arr[] = {
		{ "the defaults, each bus to its band", {} },
		{ "as every factory program, RM to no band", { { 3, 3, 0 } } },
		{ "buses crossed, RM to none", { { 0, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0.5 }, { 1, 0, 0.7 }, { 3, 3, 0 } } },
		{ "Sub to band 1 alone", { { 0, 0, 0 }, { 2, 2, 0 }, { 2, 0, 0.9 }, { 3, 3, 0 } } },
		{ "RM to band 1, nothing to band 4", { { 0, 0, 0 }, { 3, 3, 0 }, { 3, 0, 0.6 } } },
		{ "two buses into band 1", { { 1, 0, 0.3 }, { 3, 3, 0 } } },
		{ "all four into band 2", { { 0, 1, 0.1 }, { 2, 1, 0.2 }, { 3, 1, 0.4 } } },
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._name);
		EngineHarness h;
		for (Gain const& g : c._gain_arr)
		{
			h.reg.use_param(406 + 14 * (4 * g._bus + g._band)).set_val(ParamMatrixMixGain::conv_gain_to_pos(g._gain));
		}
		auto fill = [&h] ()
		{
			for (int k = 0; k < 4; ++k)
			{
				for (int j = 0; j < 128; ++j)
				{
					h.row(3 + k)[j] = std::sin(0.3f * float(j) + float(k)) * float(k + 1);
				}
			}
		};
		// The fade of the change ends.
		for (int n = 0; n < 3; ++n)
		{
			fill();
			h.run_mix(64);
		}
		ASSERT_FALSE(h.mix.is_fading());
		fill();
		std::vector<bool> read_arr(4, false);
		bool sel_flag = true;
		for (int band = 0; band < 4; ++band)
		{
			int nbr = 0;
			for (int bus = 0; bus < 4; ++bus)
			{
				const bool flag = float(h.mix.get_gain(bus, band)) != 0;
				read_arr[bus] = read_arr[bus] || flag;
				nbr += flag ? 1 : 0;
			}
			sel_flag = sel_flag && nbr <= 1;
		}
		for (int bus = 0; bus < 4; ++bus)
		{
			if (sel_flag && ! read_arr[bus])
			{
				std::fill(h.row(3 + bus), h.row(3 + bus) + 128, NAN);
			}
		}
		std::vector<float> bus_arr[4];
		for (int bus = 0; bus < 4; ++bus)
		{
			bus_arr[bus].assign(h.row(3 + bus), h.row(3 + bus) + 64);
		}
		h.run_mix(64);
		for (int band = 0; band < 4; ++band)
		{
			auto term = [&] (int bus, int j)
			{
				return (sel_flag && ! read_arr[bus]) ? 0.0f : bus_arr[bus][j] * float(h.mix.get_gain(bus, band));
			};
			for (int j = 0; j < 64; ++j)
			{
				if (j % 16 == 0)
				{
					continue;
				}
				const float x = (term(0, j) + term(1, j)) + (term(2, j) + term(3, j));
				ASSERT_EQ(h.row(7 + band)[j], x) << "band " << band << " at " << j;
			}
		}
	}
}

TEST_F(MixStageTest, AntiDenormalOffsetsOfAShortBlockLandOnSampleZero)
{
	eng.run_mix(64);
	eng.clear_rows();
	eng.run_mix(3);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_FLOAT_EQ(band(k, 0), 7e-10f - 2e-10f + 1e-10f - 3e-10f);
		EXPECT_EQ(band(k, 1), 0.0f);
	}
	eng.clear_rows();
	eng.run_mix(64);
	EXPECT_FLOAT_EQ(band(2, 0), 7e-10f);
	EXPECT_FLOAT_EQ(band(2, 16), -2e-10f);
	EXPECT_FLOAT_EQ(band(2, 32), 1e-10f);
	EXPECT_FLOAT_EQ(band(2, 48), -3e-10f);
}

TEST_F(MixStageTest, MetersReadTheBusesBeforeTheGainsAndZeroWhileOff)
{
	fill_buses();
	eng.run_mix(64);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_EQ(eng.mix.get_rms_val_input(k), 0.0f);
	}
	eng.mix.activate_rms_detection(true);
	for (int i = 0; i < 100; ++i)
	{
		fill_buses();
		eng.run_mix(64);
	}
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_NEAR(eng.mix.get_rms_val_input(k), k + 1, 0.02 * (k + 1));
	}
	eng.mix.clear_buffers();
	EXPECT_EQ(eng.mix.get_rms_val_input(0), 0.0f);
}

// Off, the meters read 0 from the next block on and stay so however long
// they stay off; on again, the next block shows the buses.
TEST_F(MixStageTest, MetersSwitchedOffReadZeroAtOnceAndShowTheBusesAgainOnceOn)
{
	eng.mix.activate_rms_detection(true);
	for (int i = 0; i < 100; ++i)
	{
		fill_buses();
		eng.run_mix(64);
	}
	ASSERT_GT(eng.mix.get_rms_val_input(3), 3.5f);
	for (int nbr_off : { 1, 2, 50 })
	{
		SCOPED_TRACE(nbr_off);
		eng.mix.activate_rms_detection(false);
		for (int i = 0; i < nbr_off; ++i)
		{
			fill_buses();
			eng.run_mix(64);
			for (int k = 0; k < 4; ++k)
			{
				ASSERT_EQ(eng.mix.get_rms_val_input(k), 0.0f) << k;
			}
		}
		eng.mix.activate_rms_detection(true);
		fill_buses();
		eng.run_mix(64);
		for (int k = 0; k < 4; ++k)
		{
			EXPECT_GT(eng.mix.get_rms_val_input(k), 0.5f * float(k + 1)) << k;
		}
	}
}

// Silent buses carry the voices' offsets against denormals: the meters fall
// back to an exact zero over them, and the next sound shows in its first block.
TEST_F(MixStageTest, MetersRestAtZeroOverTheOffsetsOfSilentBusesAndShowTheNextSoundAtOnce)
{
	eng.mix.activate_rms_detection(true);
	auto run = [this] (int nbr_blk, float x)
	{
		for (int i = 0; i < nbr_blk; ++i)
		{
			for (int k = 0; k < 4; ++k)
			{
				std::fill(eng.row(3 + k), eng.row(3 + k) + 64, x);
				eng.row(3 + k)[0] += 5e-10f;
				eng.row(3 + k)[32] += -1e-10f;
			}
			eng.run_mix(64);
		}
	};
	run(100, 0.5f);
	ASSERT_GT(eng.mix.get_rms_val_input(0), 0.4f);
	// The release is 0.25 s: -160 dB within 5 s.
	run(44100 * 6 / 64, 0.0f);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_EQ(eng.mix.get_rms_val_input(k), 0.0f) << k;
	}
	run(1, 0.001f);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_GT(eng.mix.get_rms_val_input(k), 0.0005f) << k;
	}
}

// The whole engine, bit for bit, whether the band inputs of silent blocks are
// mixed anew or left as the last such block left them: notes, a silence long
// enough for the bands to sleep, a change in it, notes again, which the
// delays read back together with what their rings took in the silence. A
// band that takes no bus, asleep beside bands that sound, is told its input
// repeats instead of comparing it with what its ring took.
TEST(MixStageRepeatTest, TheEngineSoundsTheSameWhenSilentBandInputsAreKept)
{
	constexpr int BAND_FIRST = 652;
	constexpr int BAND_SPAN = 141;
	constexpr int LAYOUT_FIRST = 649;
	struct Case
	{
		const char* name;
		// Block lengths, in turn.
		std::vector<long> blocks;
		std::function<void(plx_test::DspRootFixture&)> set_up;
		std::function<void(plx_test::DspRootFixture&)> change;
	};
	auto norm = [] (plx_test::DspRootFixture& f, int index, float val) {
		f.dsp->get_param_ref(index).set_norm_val(val);
	};
	auto delays = [norm] (plx_test::DspRootFixture& f) {
		for (int b = 0; b < 4; ++b)
		{
			norm(f, BAND_FIRST + BAND_SPAN * b, 0.1f + 0.05f * float(b));
		}
	};
	const Case table[] =
	{
		{ "defaults, block 32", { 32 }, nullptr, nullptr },
		{ "delays in series, varied blocks", { 37, 64, 13, 512, 100 }, [=] (plx_test::DspRootFixture& f) {
			delays(f);
			for (int k = 0; k < 3; ++k)
			{
				norm(f, LAYOUT_FIRST + k, 1.0f);
			}
		}, nullptr },
		{ "mix gains change in the silence", { 64 }, delays, [=] (plx_test::DspRootFixture& f) {
			norm(f, 406 + 14 * 1, 0.7f);
			norm(f, 406 + 14 * 10, 0.4f);
		} },
		{ "layout changes in the silence", { 32, 48 }, delays, [=] (plx_test::DspRootFixture& f) {
			norm(f, LAYOUT_FIRST, 1.0f);
		} },
		{ "mono", { 32 }, [=] (plx_test::DspRootFixture& f) {
			delays(f);
			f.host._right_connected = false;
		}, nullptr },
		{ "mono, block 64", { 64 }, [=] (plx_test::DspRootFixture& f) {
			delays(f);
			f.host._right_connected = false;
		}, nullptr },
		{ "oversampled", { 32 }, [=] (plx_test::DspRootFixture& f) {
			delays(f);
			f.dsp->set_ovrspl(2);
		}, nullptr },
		{ "a band that takes no bus", { 64 }, [=] (plx_test::DspRootFixture& f) {
			delays(f);
			norm(f, 406 + 14 * 15, 0.0f);
		}, nullptr },
		{ "a band that takes no bus, then one", { 64 }, [=] (plx_test::DspRootFixture& f) {
			norm(f, 406 + 14 * 15, 0.0f);
		}, [=] (plx_test::DspRootFixture& f) {
			norm(f, 406 + 14 * 5, 0.6f);
			norm(f, 406 + 14 * 15, 0.3f);
		} },
	};
	struct Take
	{
		std::vector<float> out;
		long repeats = 0;
		// Blocks in which band 4 found its input as its ring took it.
		long matched = 0;
	};
	auto take = [] (Case const& c, bool repeat_flag)
	{
		plx_test::DspRootFixture f;
		if (c.set_up)
		{
			c.set_up(f);
		}
		f.dsp->use_mix_stage().allow_repeat(repeat_flag);
		Take t;
		std::vector<float> out;
		const long change_at = 44100 + 22050;
		const long again_at = 2 * 44100;
		long pos = 0;
		for (size_t k = 0; pos < 3 * 44100; ++k)
		{
			const long n = c.blocks[k % c.blocks.size()];
			if (pos == 0 || (pos < again_at && pos + n >= again_at))
			{
				f.note_on(0, 60);
				f.note_on(0, 67);
			}
			if (pos < 4410 && pos + n >= 4410)
			{
				f.note_off(0, 60);
				f.note_off(0, 67);
			}
			if (pos < change_at && pos + n >= change_at && c.change)
			{
				c.change(f);
			}
			f.render(out, n);
			t.out.insert(t.out.end(), out.begin(), out.end());
			t.repeats += f.dsp->use_mix_stage().is_repeating() ? 1 : 0;
			t.matched += f.dsp->use_effect().use_band(3).has_matched_input() ? 1 : 0;
			pos += n;
		}
		return t;
	};
	for (Case const& c : table)
	{
		const Take ref = take(c, false);
		const Take got = take(c, true);
		ASSERT_EQ(ref.out.size(), got.out.size()) << c.name;
		EXPECT_EQ(std::memcmp(ref.out.data(), got.out.data(), ref.out.size() * sizeof(float)), 0) << c.name;
		EXPECT_GT(*std::max_element(got.out.begin(), got.out.end()), 1e-3f) << c.name;
		EXPECT_EQ(ref.repeats, 0) << c.name;
		// The parts of a cell hold their offsets at their places in it:
		// blocks shorter than a cell repeat no part before the section
		// rests, which takes longer than this.
		const bool oversampled = (std::string(c.name) == "oversampled");
		const bool whole_cells = std::any_of(c.blocks.begin(), c.blocks.end(), [] (long n) { return n % 64 == 0; });
		EXPECT_EQ(got.repeats > 0, ! oversampled && whole_cells) << c.name;
		if (std::string(c.name).find("no bus") != std::string::npos)
		{
			EXPECT_GT(ref.matched, 0) << c.name;
			EXPECT_LT(got.matched, ref.matched / 2) << c.name;
		}
	}
}

}  // namespace
