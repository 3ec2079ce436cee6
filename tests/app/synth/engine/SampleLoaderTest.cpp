/*
 * Writes small, long, broken and huge sound files and reads them back through SampleLoader. The
 * order of calls is the same throughout: set_info opens a file and picks a channel, restart sets
 * the position, and get_block reads from there, going round at the end of the file. restart and
 * get_block return 0 on success and an error code otherwise. A subclass that cuts reads short
 * checks that the loader recovers its position, or gives up when no data comes.
 */
#include "synth/engine/SampleLoader.h"

#include "app/synth/support/SampleFixture.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

using plx_test::TempDir;
using plx_test::to_port;
using plx_test::write_wav;

namespace
{

// Left channel counts up from 0, right channel down from 0, in steps of 1/1024.
float ramp(long i, int c)
{
	// The sign tells the channels apart and the value tells the frame, repeating after 512 frames.
	// Multiples of 1/1024 are exact in float, and the peak of 511/1024 stays well below full
	// scale.
	return (c == 0 ? 1.0f : -1.0f) * float(i % 512) / 1024.0f;
}

// A WAV header for 8-bit mono data of nbr_bytes, the data left as a hole:
// libsndfile takes the length from the header, so no gigabyte is written.
void write_sparse_wav_u8(std::string const& path, uint32_t nbr_bytes)
{
	// Writes the low byte first whatever the byte order of the machine: 36 becomes 36, 0, 0, 0.
	auto le32 = [](unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i)); };
	auto le16 = [](unsigned char* p, uint32_t v) { p[0] = static_cast<unsigned char>(v); p[1] = static_cast<unsigned char>(v >> 8); };
	unsigned char h[44] = {};
	std::memcpy(h, "RIFF", 4);
	// The RIFF size counts all that follows its own field: 36 header bytes, the data, and a pad
	// byte when the data length is odd. Three data bytes give 36 + 3 + 1 = 40.
	le32(h + 4, 36 + nbr_bytes + (nbr_bytes & 1));
	std::memcpy(h + 8, "WAVEfmt ", 8);
	le32(h + 16, 16);
	le16(h + 20, 1);       // PCM
	le16(h + 22, 1);       // mono
	le32(h + 24, 8000);
	// Bytes per second: 8000 frames of one channel and one byte each.
	le32(h + 28, 8000);
	le16(h + 32, 1);
	le16(h + 34, 8);
	std::memcpy(h + 36, "data", 4);
	le32(h + 40, nbr_bytes);
	const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
	// These checks leave only this helper when they fail; the calling test carries on with the
	// failure recorded.
	ASSERT_GE(fd, 0);
	ASSERT_EQ(44, ::write(fd, h, 44));
	// Growing the file past the 44 bytes written makes the rest read as zeros. The length includes
	// the pad byte, in step with the RIFF size.
	ASSERT_EQ(0, ::ftruncate(fd, off_t(44) + off_t(nbr_bytes) + off_t(nbr_bytes & 1)));
	::close(fd);
}

}  // namespace

TEST(SampleLoaderFile, keeps_the_channel_asked_for)
{
	TempDir dir;
	const std::string stereo = dir.file("st.wav");
	const std::string mono = dir.file("mo.wav");
	ASSERT_TRUE(write_wav(stereo, 2, 100, ramp));
	ASSERT_TRUE(write_wav(mono, 1, 100, ramp));

	struct Case { std::string path; int chn; float sign; };
	// Channels out of range go to the nearest one there is: 7 ends on the right channel, -3 on the
	// left, and 1 in a mono file on its only channel.
	for (Case const& c : { Case { stereo, 0, 1.0f }, Case { stereo, 1, -1.0f }, Case { stereo, 7, -1.0f },
	                       Case { stereo, -3, 1.0f }, Case { mono, 1, 1.0f } })
	{
		SCOPED_TRACE(c.path + " " + std::to_string(c.chn));
		SampleLoader ld;
		ld.set_info(to_port(c.path).c_str(), c.chn);
		ASSERT_TRUE(ld.is_opened_correctly());
		EXPECT_EQ(100, ld.get_len());
		float buf[10];
		// Starting at frame 3 makes the first expected value 3/1024, so a restart that did nothing
		// would show.
		ASSERT_EQ(0, ld.restart(3));
		ASSERT_EQ(0, ld.get_block(buf, 10));
		for (int i = 0; i < 10; ++i)
		{
			EXPECT_FLOAT_EQ(c.sign * float(i + 3) / 1024.0f, buf[i]);
		}
	}
}

TEST(SampleLoaderFile, positions_wrap_into_the_file_and_reading_goes_round)
{
	TempDir dir;
	const std::string path = dir.file("w.wav");
	ASSERT_TRUE(write_wav(path, 1, 50, ramp));
	SampleLoader ld;
	ld.set_info(to_port(path).c_str(), 0);
	ASSERT_TRUE(ld.is_opened_correctly());

	float buf[120];
	// Position -1 is the last frame, 49, and the next sample read is frame 0 again.
	ASSERT_EQ(0, ld.restart(-1));
	ASSERT_EQ(0, ld.get_block(buf, 2));
	EXPECT_FLOAT_EQ(49.0f / 1024.0f, buf[0]);
	EXPECT_FLOAT_EQ(0.0f, buf[1]);

	// Position 50 equals the length and wraps to 0. One call then asks for 120 frames of a
	// 50-frame file: two full turns and 20 frames more.
	ASSERT_EQ(0, ld.restart(50));
	ASSERT_EQ(0, ld.get_block(buf, 120));
	for (int i = 0; i < 120; ++i)
	{
		EXPECT_FLOAT_EQ(float(i % 50) / 1024.0f, buf[i]) << i;
	}
}

TEST(SampleLoaderFile, long_files_go_round_across_the_read_buffer_on_both_channels)
{
	// Longer than the read buffer, and not a multiple of its size: reading
	// crosses refills, the end of the file and restarts inside a buffer.
	const long len = SampleLoader::BUF_FRAMES + 7001;
	// Within its period of 30011 frames no value repeats, so a read that is off by a single frame
	// differs.
	auto value = [](long i, int c) { return (c == 0 ? 1.0f : -1.0f) * float(i % 30011) / 32768.0f; };
	TempDir dir;
	const std::string path = dir.file("long.wav");
	ASSERT_TRUE(write_wav(path, 2, len, value));
	// The file's frames as one plain read gives them.
	SF_INFO info {};
	// Comparing with libsndfile's own floats keeps rounding in the file format out of the test,
	// which allows exact equality below.
	SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
	ASSERT_NE(nullptr, f);
	std::vector<float> ref(static_cast<size_t>(len) * 2);
	ASSERT_EQ(len, sf_readf_float(f, ref.data(), len));
	sf_close(f);
	struct Case { int chn; long start; long total; long block; };
	// The starts lie far before frame 0, three frames before the end of the file, and one frame
	// before a full buffer length. The block sizes do not divide the file length evenly in
	// general, so the end falls at changing places inside a block.
	const Case cases[] = {
		{ 0, -75904, 3 * len, 128 }, { 1, -75904, 3 * len, 128 },
		{ 1, len - 3, 2 * len + 5, 1000 }, { 0, SampleLoader::BUF_FRAMES - 1, len, 77 },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE("channel " + std::to_string(c.chn) + " from " + std::to_string(c.start));
		SampleLoader ld;
		ld.set_info(to_port(path).c_str(), c.chn);
		ASSERT_TRUE(ld.is_opened_correctly());
		// A first read elsewhere, so that the restart leaves a filled buffer.
		std::vector<float> buf(static_cast<size_t>(c.block));
		ASSERT_EQ(0, ld.restart(5));
		ASSERT_EQ(0, ld.get_block(buf.data(), c.block));
		ASSERT_EQ(0, ld.restart(c.start));
		// The position runs on without wrapping, and the last block may pass the total by less
		// than one block.
		for (long pos = c.start; pos < c.start + c.total; pos += c.block)
		{
			ASSERT_EQ(0, ld.get_block(buf.data(), c.block));
			for (long i = 0; i < c.block; ++i)
			{
				// In C++ the remainder of a negative number is negative, so the length is added
				// and the remainder taken again. With a length of 50, -1 gives -1, then 49, then
				// 49.
				const long idx = ((pos + i) % len + len) % len;
				ASSERT_EQ(ref[size_t(idx * 2 + c.chn)], buf[size_t(i)]) << "stream index " << pos + i;
			}
		}
	}
}

TEST(SampleLoaderFile, refuses_what_it_cannot_play)
{
	TempDir dir;
	const std::string empty = dir.file("empty.wav");
	ASSERT_TRUE(write_wav(empty, 1, 0, ramp));
	const std::string raw = dir.file("raw.wav");
	{
		std::FILE* f = std::fopen(raw.c_str(), "wb");
		ASSERT_NE(nullptr, f);
		std::vector<unsigned char> junk(4096, 0x41);
		std::fwrite(junk.data(), 1, junk.size(), f);
		std::fclose(f);
	}
	const std::string quad = dir.file("quad.wav");
	ASSERT_TRUE(write_wav(quad, 4, 10, [](long, int) { return 0.1f; }));
	const std::string too_long_path = "^/" + std::string(1100, 'a') + ".wav";

	struct Case
	{
		std::string path;
		char const* refusal_0;   // null: the file is not there
	};
	// Covers an empty file, bytes that are no sound file, too many channels, a missing file and an
	// overlong path. Only the missing file has no refusal text.
	const Case cases[] = {
		{ to_port(empty), "it holds no sound" },
		{ to_port(raw), "libsndfile cannot read it" },
		{ to_port(quad), "it has neither one nor two channels" },
		{ to_port(dir.file("absent.wav")), nullptr },
		{ too_long_path, "its path is too long" },
	};
	for (auto const& c : cases)
	{
		std::string const& p = c.path;
		SampleLoader ld;
		ld.set_info(p.c_str(), 0);
		EXPECT_FALSE(ld.is_opened_correctly()) << p;
		// A null expectation matches only a null result, so the missing file must not carry a
		// reason left by anything else.
		EXPECT_STREQ(c.refusal_0, ld.get_refusal()) << p;
		float buf[4];
		// After a refusal the loader stays usable as an object: both calls answer with their own
		// error code.
		EXPECT_EQ(SampleLoader::Err_RESTART_NOT_OPEN, ld.restart(0));
		EXPECT_EQ(SampleLoader::Err_GET_NOT_OPEN, ld.get_block(buf, 4));
	}
}

TEST(SampleLoaderFile, accepts_two_to_the_30_frames_and_not_one_more)
{
	TempDir dir;
	const std::string at_limit = dir.file("limit.wav");
	const std::string above = dir.file("above.wav");
	// At one byte per frame, the byte count is the frame count, so this file sits exactly on the
	// limit and the next one passes it by one.
	write_sparse_wav_u8(at_limit, 1u << 30);
	write_sparse_wav_u8(above, (1u << 30) + 1);

	SampleLoader ld;
	ld.set_info(to_port(at_limit).c_str(), 0);
	EXPECT_TRUE(ld.is_opened_correctly());
	EXPECT_EQ(int64_t(1) << 30, ld.get_len());
	// The same loader is used again, so the refusal must also replace the open state of the first
	// file.
	ld.set_info(to_port(above).c_str(), 0);
	EXPECT_FALSE(ld.is_opened_correctly());
}

namespace
{

// A file read as a loaded disk or a signal may cut it: each read brings at
// most a few frames, and some bring none or fail.
class ChoppyLoader : public SampleLoader
{
public:
	// max_frames caps a single read. With empty_every at n, each nth read delivers nothing and
	// returns fail_ret; 0 turns that off.
	ChoppyLoader(int64_t max_frames, int empty_every, int64_t fail_ret)
	:	_max_frames(max_frames), _empty_every(empty_every), _fail_ret(fail_ret) {}

private:
	int64_t do_read_frames(float* buf, int64_t frames) override
	{
		++_nbr_reads;
		// The count starts at 1, so with empty_every at 3 the reads 3, 6, 9 and so on fail.
		if (_empty_every > 0 && _nbr_reads % _empty_every == 0)
		{
			// A failed read may move the file anywhere.
			SampleLoader::do_read_frames(buf, 1);
			// The base class has just moved one frame on, but the caller is told of none. The
			// loader must seek back to its own position, or the sound would slip by a frame.
			return _fail_ret;
		}
		return SampleLoader::do_read_frames(buf, std::min(frames, _max_frames));
	}

	int64_t _max_frames;
	int _empty_every;
	int64_t _fail_ret;
	int _nbr_reads = 0;
};

}  // namespace

TEST(SampleLoaderFile, reads_cut_short_are_taken_up_where_they_stopped)
{
	TempDir dir;
	const std::string path = dir.file("long.wav");
	constexpr long LEN = SampleLoader::BUF_FRAMES + 1000;
	ASSERT_TRUE(write_wav(path, 2, LEN, ramp));

	struct Case { int64_t max_frames; int empty_every; int64_t fail_ret; };
	// In turn: short reads alone, an empty read every third time, an error of -1 every second
	// time, and a single frame per read.
	for (Case const& c : { Case { 1000, 0, 0 }, Case { 777, 3, 0 }, Case { 4096, 2, -1 },
	                       Case { 1, 0, 0 } })
	{
		SCOPED_TRACE(std::to_string(c.max_frames) + " " + std::to_string(c.empty_every) + " " + std::to_string(c.fail_ret));
		ChoppyLoader ld(c.max_frames, c.empty_every, c.fail_ret);
		ld.set_info(to_port(path).c_str(), 1);
		ASSERT_TRUE(ld.is_opened_correctly());
		// Ten frames more than the file holds, so the cut reads are also followed round the end:
		// the last ten are frames 0 to 9.
		std::vector<float> buf(size_t(LEN) + 10);
		ASSERT_EQ(0, ld.restart(0));
		ASSERT_EQ(0, ld.get_block(buf.data(), long(buf.size())));
		for (long i = 0; i < long(buf.size()); ++i)
		{
			ASSERT_FLOAT_EQ(ramp(i % LEN, 1), buf[size_t(i)]) << i;
		}
	}
}

// A file that keeps giving nothing is refused, not played as silence.
TEST(SampleLoaderFile, a_read_that_keeps_bringing_nothing_fails_the_block)
{
	TempDir dir;
	const std::string path = dir.file("m.wav");
	ASSERT_TRUE(write_wav(path, 1, 100, ramp));
	// With empty_every at 1 no read ever succeeds. Opening and restarting still do, and the error
	// comes from get_block.
	ChoppyLoader ld(1000, 1, 0);
	ld.set_info(to_port(path).c_str(), 0);
	ASSERT_TRUE(ld.is_opened_correctly());
	float buf[10];
	ASSERT_EQ(0, ld.restart(0));
	EXPECT_EQ(SampleLoader::Err_SHORT_READ, ld.get_block(buf, 10));
}
