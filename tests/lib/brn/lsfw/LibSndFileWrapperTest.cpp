/*
 * Checks the sound file wrapper against libsndfile itself. Small stereo files are written by
 * direct library calls, then opened, searched and read through the shared wrapper instance. The
 * other tests compare the failure results for a missing file and check that a request to load a
 * library is refused.
 */
#include "brn/lsfw/LibSndFileWrapper.h"

#include "brn/sys/FileRefFactory.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brn::lsfw::LibSndFileWrapper;

namespace
{

constexpr int nbr_chn = 2;
constexpr int nbr_frames = 100;

// Frame i holds i / 128 on the left and -i / 128 on the right: exact in 16 bits.
float sample_val(int frame, int chn)
{
	const float v = static_cast<float>(frame) / 128.0f;
	return (chn == 0) ? v : -v;
}

// The ASSERT macros need a function returning void, and a failure leaves only this function: the
// calling test goes on to its own open.
void write_fixture(std::string const& path, int format)
{
	SF_INFO info {};
	info.samplerate = 44100;
	info.channels = nbr_chn;
	info.format = format;
	SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
	ASSERT_NE(nullptr, f) << sf_strerror(nullptr);
	std::vector<float> buf(nbr_frames * nbr_chn);
	for (int i = 0; i < nbr_frames; ++i)
	{
		for (int c = 0; c < nbr_chn; ++c)
		{
			// Halved, frame 40 on the left is 0.15625, which is 5120 steps of 1/32768, so 16-bit
			// storage can hold it exactly.
			buf[i * nbr_chn + c] = sample_val(i, c) / 2.0f;
		}
	}
	// The count is in frames, not floats: 100 frames use all 200 values.
	ASSERT_EQ(nbr_frames, sf_writef_float(f, buf.data(), nbr_frames));
	ASSERT_EQ(0, sf_close(f));
}

}  // namespace

class LibSndFileWrapperTest : public ::testing::TestWithParam<int>
{
protected:
	// GoogleTest builds a new fixture object for each parameter, so each format gets its own
	// folder object.
	plx_test::TempDir _dir;
};

TEST_P(LibSndFileWrapperTest, OpensSeeksAndReadsFloatFrames)
{
	const std::string path = _dir.file("fixture.snd");
	write_fixture(path, GetParam());

	LibSndFileWrapper& lsf = LibSndFileWrapper::use_instance();
	SF_INFO info {};
	SNDFILE* f = lsf.open(path.c_str(), SFM_READ, &info);
	ASSERT_NE(nullptr, f);
	EXPECT_EQ(nbr_chn, info.channels);
	EXPECT_EQ(44100, info.samplerate);
	EXPECT_EQ(nbr_frames, info.frames);

	// Positions count frames too, so the read below covers frames 40 to 49.
	EXPECT_EQ(40, lsf.seek(f, 40, SEEK_SET));
	float buf[10 * nbr_chn] = {};
	EXPECT_EQ(10, lsf.readf_float(f, buf, 10));
	for (int i = 0; i < 10; ++i)
	{
		EXPECT_FLOAT_EQ(sample_val(40 + i, 0) / 2.0f, buf[i * nbr_chn]);
		EXPECT_FLOAT_EQ(sample_val(40 + i, 1) / 2.0f, buf[i * nbr_chn + 1]);
	}

	// A file that opened well: no error, and nothing on standard error.
	::testing::internal::CaptureStderr();
	EXPECT_EQ(0, lsf.perror(f));
	EXPECT_EQ("", ::testing::internal::GetCapturedStderr());

	// Reading past the end returns what is left, as the library does.
	EXPECT_EQ(95, lsf.seek(f, -5, SEEK_END));
	// Five frames are left from position 95 of 100, so a request for 10 returns 5.
	EXPECT_EQ(5, lsf.readf_float(f, buf, 10));
	EXPECT_EQ(0, lsf.close(f));
}

// WAV stores 16-bit samples low byte first and AIFF high byte first, so the pair covers both byte
// orders.
INSTANTIATE_TEST_SUITE_P(Formats, LibSndFileWrapperTest,
	::testing::Values(SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_AIFF | SF_FORMAT_PCM_16));

TEST(LibSndFileWrapperMissingTest, OpenOfAMissingFileReturnsNullAsTheLibraryDoes)
{
	plx_test::TempDir dir;
	const std::string path = dir.file("missing.wav");
	SF_INFO info {};
	EXPECT_EQ(nullptr, LibSndFileWrapper::use_instance().open(path.c_str(), SFM_READ, &info));
	EXPECT_EQ(nullptr, sf_open(path.c_str(), SFM_READ, &info));
	// Error printing goes to the library's own report of the last failure,
	// and the error number says there was one.
	::testing::internal::CaptureStderr();
	EXPECT_NE(0, LibSndFileWrapper::use_instance().perror(nullptr));
	EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("error"));
}

TEST(LibSndFileWrapperLoadTest, LoadingIsRefusedBecauseTheLibraryIsLinked)
{
	plx_test::TempDir dir;
	const brn::sys::FileRefSPtr lib = brn::sys::FileRefFactory::from_utf8_path(dir.path());
	ASSERT_TRUE(lib);
	EXPECT_EQ(-1, LibSndFileWrapper::use_instance().load_dll(*lib));
	SF_INFO info {};
	// The wrapper must still answer calls after the refused load. The file does not exist, so null
	// is the normal result.
	EXPECT_EQ(nullptr, LibSndFileWrapper::use_instance().open(dir.file("none.aiff").c_str(), SFM_READ, &info));
}
