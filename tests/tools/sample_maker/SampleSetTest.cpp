#include "SampleSet.h"

#include "synth/engine/SampleLoader.h"

#include "support/TempEnv.h"

#include "sys/FileOp.h"

#include <gtest/gtest.h>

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
			EXPECT_EQ(std::lround(d._duration_s * 44100), ld.get_len());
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
	const std::vector<float> saw = sample_maker::synthesise(sample_maker::get_sample_set()[1], 44100);
	for (size_t i = 0; i < 400; ++i)
	{
		EXPECT_NEAR(saw[i], saw[saw.size() - 400 + i], 1e-6f) << i;
	}
}

TEST(SampleSetWriter, a_folder_that_cannot_be_written_is_reported)
{
	std::string err;
	EXPECT_EQ(-1, sample_maker::write_sample_set("/nonexistent-folder/samples", 44100, err));
	EXPECT_FALSE(err.empty());
}
