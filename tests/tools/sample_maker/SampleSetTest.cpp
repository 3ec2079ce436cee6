#include "SampleSet.h"

#include "synth/engine/SampleLoader.h"

#include "support/TempEnv.h"

#include "sys/FileOp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using plx_test::TempDir;

TEST(SampleSetWriter, every_sample_is_written_and_read_back_by_the_engine_loader)
{
	TempDir dir;
	std::string err;
	ASSERT_EQ(0, sample_maker::write_sample_set(dir.path(), 44100, err)) << err;
	int nbr_stereo = 0;
	int nbr_mono = 0;
	for (sample_maker::SampleDesc const& d : sample_maker::get_sample_set())
	{
		SCOPED_TRACE(d._file_name);
		EXPECT_FALSE(std::filesystem::exists(dir.file(d._file_name + ".tmp")));
		for (int chn = 0; chn < d._nbr_chn; ++chn)
		{
			SampleLoader ld;
			ld.set_info(sys::FileOp::conv_path_sys_to_port(dir.file(d._file_name)).c_str(), chn);
			ASSERT_TRUE(ld.is_opened_correctly());
			EXPECT_EQ(d._nbr_chn, ld.get_nbr_chn());
			EXPECT_EQ(sample_maker::file_frames(d, 44100), ld.get_len());
			EXPECT_NEAR(double(ld.get_len()) / sample_maker::file_rate(d, 44100), d._duration_s, 0.01);
			std::vector<float> buf(size_t(ld.get_len()));
			ASSERT_EQ(0, ld.restart(0));
			ASSERT_EQ(0, ld.get_block(buf.data(), long(buf.size())));
			float peak = 0;
			for (float x : buf)
			{
				peak = std::max(peak, std::fabs(x));
			}
			// Loud enough to use, with headroom, on every channel.
			EXPECT_GT(peak, 0.2f);
			EXPECT_LE(peak, 0.71f);
		}
		(d._nbr_chn == 2 ? nbr_stereo : nbr_mono) += 1;
	}
	EXPECT_GE(nbr_stereo, 2);
	EXPECT_GE(nbr_mono, 2);
}

TEST(SampleSetWriter, the_set_is_the_same_on_every_build_and_tones_loop)
{
	for (sample_maker::SampleDesc const& d : sample_maker::get_sample_set())
	{
		const std::vector<float> a = sample_maker::synthesise(d, 44100);
		EXPECT_EQ(a, sample_maker::synthesise(d, 44100)) << d._file_name;
	}
	// The last 400 samples are those that lead into the first.
	sample_maker::SampleDesc const& saw_desc = sample_maker::get_sample_set()[1];
	const std::vector<float> saw = sample_maker::synthesise(saw_desc, 44100);
	const size_t period = size_t(std::lround(sample_maker::file_rate(saw_desc, 44100) / (440 * std::exp2(-9.0 / 12))));
	for (size_t i = 0; i < 400; ++i)
	{
		const size_t end_i = saw.size() - 400 + i;
		EXPECT_NEAR(saw[end_i % period], saw[end_i], 1e-6f) << i;
	}
}

TEST(SampleSetWriter, a_folder_that_cannot_be_written_is_reported)
{
	std::string err;
	EXPECT_EQ(-1, sample_maker::write_sample_set("/nonexistent-folder/samples", 44100, err));
	EXPECT_FALSE(err.empty());
}

// A tone played at its own rate sounds C4 (key 60) within 0.05 cent, and
// its file holds whole periods, so that it loops without a seam at any
// rate the set is made for.
TEST(SampleSetWriter, tones_sound_at_their_key_and_hold_whole_periods)
{
	const double c4 = 440 * std::exp2(-9.0 / 12);
	for (int rate : { 44100, 48000, 96000 })
	{
		for (sample_maker::SampleDesc const& d : sample_maker::get_sample_set())
		{
			if (d._file_name.rfind("noise_", 0) == 0)
			{
				EXPECT_EQ(sample_maker::file_rate(d, rate), rate) << d._file_name;
				continue;
			}
			const int file_rate = sample_maker::file_rate(d, rate);
			const long period = std::lround(file_rate / c4);
			EXPECT_LT(std::fabs(1200 * std::log2(double(file_rate) / double(period) / c4)), 0.05) << d._file_name << ", " << rate;
			EXPECT_EQ(sample_maker::file_frames(d, rate) % period, 0) << d._file_name << ", " << rate;
			if (d._file_name == "bell_fm.wav")
			{
				continue;
			}
			const std::vector<float> v = sample_maker::synthesise(d, rate);
			const size_t nc = size_t(d._nbr_chn);
			for (size_t i = 0; i < size_t(period) * nc; ++i)
			{
				ASSERT_NEAR(v[i], v[i + size_t(period) * nc], 1e-6f) << d._file_name << ", " << rate << ", " << i;
			}
		}
	}
}

// A synced oscillator restarts a tone at the start of its period, many times
// a cycle an octave over high keys: the rising saw starts there on its gentle
// ramp, far from its edge, so a restart a fraction of a sample off moves the
// sound little. The falling saw, made to be played unsynced or low, starts
// on its edge.
TEST(SampleSetWriter, the_rising_saw_starts_its_period_on_the_ramp)
{
	struct Case
	{
		const char* _file_name;
		bool _on_ramp_flag;
	};
	const Case case_arr[] = { { "saw_ramp.wav", true }, { "saw_bright.wav", false } };
	const double c4 = 440 * std::exp2(-9.0 / 12);
	for (Case const& c : case_arr)
	{
		auto const& set = sample_maker::get_sample_set();
		auto it = std::find_if(set.begin(), set.end(), [&c] (sample_maker::SampleDesc const& d) { return d._file_name == c._file_name; });
		ASSERT_NE(it, set.end()) << c._file_name;
		for (int rate : { 44100, 48000, 96000 })
		{
			const std::vector<float> saw = sample_maker::synthesise(*it, rate);
			const size_t period = size_t(std::lround(sample_maker::file_rate(*it, rate) / c4));
			float edge = 0;
			for (size_t i = 0; i < period; ++i)
			{
				edge = std::max(edge, std::fabs(saw[i + 1] - saw[i]));
			}
			EXPECT_NEAR(saw[0], 0.0f, 1e-3f) << c._file_name << ", " << rate;
			EXPECT_EQ(std::fabs(saw[1] - saw[0]) < edge * 0.1f, c._on_ramp_flag) << c._file_name << ", " << rate;
		}
	}
}
