// Files of shipped mip levels: the header's fields and counts, the layout the
// frame count gives, and the reader, which reads only a file that is exactly
// what its header says, made from the very sample given.

#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SplLoadMonoData.h"
#include "dsp/SplMipFile.h"
#include "dsp/SplMipFileReader.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The same shape as the storage the reader fills: 8 levels of 16-bit samples, with 529 guards
// before and 531 after each level.
typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > Data;
typedef dsp::SplLoadMonoData<Data> Storage;
typedef dsp::SplMipFile::Header Header;
typedef std::vector<uint8_t> Bytes;

// Describes a file whose shape is that of Data, so that read_channel() accepts it. The version and
// the sample width keep the defaults of Header, and a test that needs others changes them
// afterwards.
Header make_header(uint64_t nbr_frames, uint32_t nbr_chn, Bytes const& src)
{
	Header hdr;
	hdr._nbr_levels = Data::NBR_TABLES;
	hdr._guard_before = Data::UNROLL_PRE;
	hdr._guard_after = Data::UNROLL_POST;
	hdr._src_size = src.size();
	// The inner call with Z_NULL gives zlib's starting value; the outer one runs over the whole
	// source, which check_source() is later asked to match.
	hdr._src_crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), src.data(), uInt(src.size())));
	hdr._nbr_chn = nbr_chn;
	hdr._sample_rate = 44100;
	hdr._nbr_frames = nbr_frames;
	return hdr;
}

// The value the test files hold at a sample of a level and channel,
// negative ones included.
short value_at(int chn, int level, int64_t idx)
{
	// For example, channel 1, level 2, sample 3 gives 7001 + 1954 + 39 - 15000 = -6006. A negative
	// index can make the remainder negative, but the first guard, -529, gives -21877 at worst and
	// the top is 14999, so the result fits 16 bits.
	return short((chn * 7001 + level * 977 + idx * 13) % 30000 - 15000);
}

void put_be32(Bytes& out, uint32_t v)
{
	// The most significant byte goes out first, whatever the byte order of the machine.
	for (int s = 24; s >= 0; s -= 8)
	{
		out.push_back(uint8_t(v >> s));
	}
}

// What the file keeps of span s of level k of channel c.
uint64_t sum_at(Header const& hdr, int chn, int level, int span)
{
	// The length leaves out the guards, so the sums cover the level's own samples alone.
	const int64_t len = dsp::SplMipFile::get_level_len(hdr, level);
	constexpr int nbr_spans = dsp::SplMipFile::NBR_SUM_SPANS;
	uint64_t sum = 0;
	// Multiplying before dividing makes the end of one span the start of the next, so no sample is
	// missed or counted twice. With 10 samples, span 0 runs from 0 to 0 and is empty, while span
	// 63 runs from 9 to 10 and holds the last sample.
	for (int64_t i = len * span / nbr_spans; i < len * (span + 1) / nbr_spans; ++i)
	{
		const int64_t v = value_at(chn, level, i);
		sum += uint64_t(v * v);
	}
	return sum;
}

void put_be64(Bytes& out, uint64_t v)
{
	// The high half comes first, to keep the eight bytes in the same order as put_be32() does for
	// four.
	put_be32(out, uint32_t(v >> 32));
	put_be32(out, uint32_t(v));
}

// Builds the expected file byte by byte and independently of the reader: the header, a chunk for
// each channel, then a chunk of sums for each channel if the version has them. The tests damage
// copies of this result or change the header before the call.
Bytes make_file(Header const& hdr)
{
	Bytes out(size_t(dsp::SplMipFile::HEADER_SIZE));
	dsp::SplMipFile::write_header(out.data(), hdr);
	for (uint32_t c = 0; c < hdr._nbr_chn; ++c)
	{
		put_be32(out, dsp::SplMipFile::CHANNEL_ID);
		// The size counts what follows it, which is the 4-byte channel number and the samples, and
		// not the 8 bytes of id and size.
		put_be32(out, uint32_t(dsp::SplMipFile::get_channel_data_size(hdr)));
		put_be32(out, c);
		for (int k = 0; k < int(hdr._nbr_levels); ++k)
		{
			const int64_t n = dsp::SplMipFile::get_level_size(hdr, k);
			for (int64_t i = 0; i < n; ++i)
			{
				// A level starts with its front guards, so i = 0 is sample -529. The cast to
				// unsigned keeps the two's complement bits, which makes the shifts below well
				// defined for negative samples.
				const uint16_t v = uint16_t(value_at(int(c), k, i - int64_t(hdr._guard_before)));
				out.push_back(uint8_t(v >> 8));
				out.push_back(uint8_t(v));
			}
		}
	}
	// The version is part of the loop's condition, so a file without sums ends right after its
	// channels.
	for (uint32_t c = 0; dsp::SplMipFile::has_sums(hdr) && c < hdr._nbr_chn; ++c)
	{
		put_be32(out, dsp::SplMipFile::SUMS_ID);
		put_be32(out, uint32_t(dsp::SplMipFile::get_sums_data_size(hdr)));
		put_be32(out, c);
		for (int k = 0; k < int(hdr._nbr_levels); ++k)
		{
			for (int span = 0; span < dsp::SplMipFile::NBR_SUM_SPANS; ++span)
			{
				put_be64(out, sum_at(hdr, int(c), k, span));
			}
		}
	}
	return out;
}

// Replaces the whole content of a file that exists, which the tests use to swap samples and levels
// under the same path. A failed assertion leaves this function, but the calling test goes on.
void write(std::string const& path, Bytes const& bytes)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	ASSERT_NE(f, nullptr);
	ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
	std::fclose(f);
}

// Gives each test its own directory with a source of 5000 bytes, and in memory the matching level
// file of 10 frames and 2 channels. The source is no real sound file: just its size and checksum
// go into the header. The level file is not on disk until a test writes it.
class SplMipFileTest : public testing::Test
{
protected:
	void SetUp() override
	{
		_src = Bytes(5000);
		for (size_t i = 0; i < _src.size(); ++i)
		{
			_src[i] = uint8_t(i * 31 + 7);
		}
		write(src_path(), _src);
		_hdr = make_header(10, 2, _src);
		_file = make_file(_hdr);
	}

	std::string src_path() const { return _dir.file("sample.wav"); }
	std::string mip_path() const { return _dir.file("sample.wav.mips"); }

	plx_test::TempDir _dir;
	Bytes _src;
	Header _hdr;
	Bytes _file;
};

TEST_F(SplMipFileTest, the_header_reads_back_and_the_frame_count_gives_the_layout)
{
	uint8_t head[dsp::SplMipFile::HEADER_SIZE];
	dsp::SplMipFile::write_header(head, _hdr);
	// The size field holds 0x30 = 48, which is the 56-byte header less the 8 bytes of id and size.
	EXPECT_EQ(0, std::memcmp(head, "MIPH\0\0\0\x30", 8));
	Header back;
	ASSERT_EQ(0, dsp::SplMipFile::read_header(back, head, long(sizeof(head))));
	EXPECT_EQ(back._src_size, 5000u);
	EXPECT_EQ(back._src_crc, _hdr._src_crc);
	EXPECT_EQ(back._nbr_chn, 2u);
	EXPECT_EQ(back._sample_rate, 44100u);
	EXPECT_EQ(back._nbr_frames, 10u);

	// Levels of 10, 5, 3, 2 and then 1 sample, each with 1060 guards.
	const int64_t level_arr[] = { 1070, 1065, 1063, 1062, 1061, 1061, 1061, 1061 };
	int64_t total = 0;
	for (int k = 0; k < 8; ++k)
	{
		EXPECT_EQ(dsp::SplMipFile::get_level_size(back, k), level_arr[k]) << k;
		total += level_arr[k];
	}
	// A level past the last one has size 0, without even its guards.
	EXPECT_EQ(dsp::SplMipFile::get_level_size(back, 8), 0);
	// The levels add up to 8504 samples, so a channel's data takes 4 + 17008 = 17012 bytes.
	EXPECT_EQ(dsp::SplMipFile::get_channel_data_size(back), 4 + 2 * total);
	// After the channels, a sums chunk a channel: 64 sums a level.
	EXPECT_TRUE(dsp::SplMipFile::has_sums(back));
	EXPECT_EQ(dsp::SplMipFile::get_sums_data_size(back), 4 + 8 * 64 * 8);
	// The two channel chunks take 17020 bytes each with their id and size, which puts the first
	// sums at 56 + 34040 = 34096.
	EXPECT_EQ(dsp::SplMipFile::get_sums_pos(back, 0), 56 + 2 * (8 + 4 + 2 * total));
	EXPECT_EQ(dsp::SplMipFile::get_file_size(back), 56 + 2 * (8 + 4 + 2 * total) + 2 * (8 + 4 + 8 * 64 * 8));
	EXPECT_EQ(dsp::SplMipFile::get_file_size(back), int64_t(_file.size()));
	// The first version ends with the channels.
	Header first = _hdr;
	first._version = dsp::SplMipFile::VERSION_NO_SUMS;
	dsp::SplMipFile::write_header(head, first);
	ASSERT_EQ(0, dsp::SplMipFile::read_header(back, head, long(sizeof(head))));
	EXPECT_FALSE(dsp::SplMipFile::has_sums(back));
	EXPECT_EQ(dsp::SplMipFile::get_file_size(back), 56 + 2 * (8 + 4 + 2 * total));
	// The computed size is held against a file really built for this version, so that the formula
	// and the layout can't drift apart.
	EXPECT_EQ(dsp::SplMipFile::get_file_size(back), int64_t(make_file(first).size()));
}

TEST_F(SplMipFileTest, headers_out_of_range_are_refused)
{
	struct Case
	{
		char const* what;
		std::function<void (Header&)> change;
	};
	// Each case changes one field of a header that is otherwise valid, so a refusal can have no
	// other cause. Several values lie just past a limit, such as 3 channels or 2^30 + 1 frames.
	const Case case_arr[] = {
		{ "version 0", [] (Header& h) { h._version = 0; } },
		{ "version 3", [] (Header& h) { h._version = 3; } },
		{ "no level", [] (Header& h) { h._nbr_levels = 0; } },
		{ "17 levels", [] (Header& h) { h._nbr_levels = 17; } },
		{ "huge guards", [] (Header& h) { h._guard_before = 1u << 20; } },
		{ "32-bit samples", [] (Header& h) { h._spl_bytes = 4; } },
		{ "no channel", [] (Header& h) { h._nbr_chn = 0; } },
		{ "three channels", [] (Header& h) { h._nbr_chn = 3; } },
		{ "no frame", [] (Header& h) { h._nbr_frames = 0; } },
		{ "2^30 + 1 frames", [] (Header& h) { h._nbr_frames = (uint64_t(1) << 30) + 1; } },
	};
	for (Case const& c : case_arr)
	{
		Header h = _hdr;
		c.change(h);
		uint8_t head[dsp::SplMipFile::HEADER_SIZE];
		// The header is written with its bad field as it is; the refusal is expected from
		// read_header() alone.
		dsp::SplMipFile::write_header(head, h);
		Header back;
		EXPECT_EQ(dsp::SplMipFile::Err_FORMAT, dsp::SplMipFile::read_header(back, head, long(sizeof(head)))) << c.what;
	}
	// The longest sample the loader takes still fits the chunk's size field.
	Header longest = _hdr;
	longest._nbr_frames = uint64_t(1) << 30;
	uint8_t head[dsp::SplMipFile::HEADER_SIZE];
	dsp::SplMipFile::write_header(head, longest);
	Header back;
	EXPECT_EQ(0, dsp::SplMipFile::read_header(back, head, long(sizeof(head))));
	// The 8 levels of 2^30 frames hold 2^31 - 2^23 samples, or 2^32 - 2^24 bytes. The guards and
	// the channel number add 16964 bytes, which still stays below 2^32.
	EXPECT_LT(dsp::SplMipFile::get_channel_data_size(back), int64_t(1) << 32);
	// A good header is put back first, so that the missing byte is the sole reason for the next
	// refusal.
	dsp::SplMipFile::write_header(head, _hdr);
	EXPECT_EQ(dsp::SplMipFile::Err_FORMAT, dsp::SplMipFile::read_header(back, head, long(sizeof(head)) - 1));
	head[3] = 'X';
	EXPECT_EQ(dsp::SplMipFile::Err_FORMAT, dsp::SplMipFile::read_header(back, head, long(sizeof(head))));
}

TEST_F(SplMipFileTest, a_channel_reads_into_storage_of_its_shape_guards_included)
{
	write(mip_path(), _file);
	dsp::SplMipFileReader reader;
	ASSERT_EQ(0, reader.open(mip_path().c_str()));
	EXPECT_EQ(0, reader.check_source(src_path().c_str()));
	for (int chn = 0; chn < 2; ++chn)
	{
		Storage st(1000, 1000);
		// The storage must be set to the header's frame count before reading, because
		// read_channel() compares the shapes and does not resize.
		st.init(10);
		ASSERT_EQ(0, reader.read_channel(chn, st.use_sample_data())) << chn;
		Data const& d = st.use_sample_data();
		for (int k = 0; k < 8; ++k)
		{
			// The range takes in the guards on both sides: level 7 has a single sample, yet
			// indexes -529 to 531 are checked.
			for (int64_t i = -529; i < d._len_arr[k] + 531; ++i)
			{
				ASSERT_EQ(d._table_arr[k][i], value_at(chn, k, i)) << chn << " " << k << " " << i;
			}
		}
	}
	Storage st(1000, 1000);
	st.init(10);
	EXPECT_EQ(dsp::SplMipFile::Err_CHANNEL, reader.read_channel(2, st.use_sample_data()));
	EXPECT_EQ(dsp::SplMipFile::Err_CHANNEL, reader.read_channel(-1, st.use_sample_data()));
	// One frame more changes the length of level 0 from 10 to 11, which is enough for a refusal.
	st.init(11);
	EXPECT_EQ(dsp::SplMipFile::Err_SHAPE, reader.read_channel(0, st.use_sample_data()));

	// Long samples keep a buffer per level; they read the same way.
	const Header long_hdr = make_header(40000, 1, _src);
	write(mip_path(), make_file(long_hdr));
	// The reader is still open on the former file here; open() has to switch to the new content
	// without a close() before it.
	ASSERT_EQ(0, reader.open(mip_path().c_str()));
	Storage big(1000, 1000);
	big.init(40000);
	// Makes sure that 40000 frames really take the path with separate buffers; otherwise the
	// checks below would repeat the short case.
	ASSERT_FALSE(big.is_single_buffer());
	ASSERT_EQ(0, reader.read_channel(0, big.use_sample_data()));
	// The outermost guards are the first to go wrong if a buffer is placed badly: the first of
	// level 3, and the last of level 7, at 313 + 530 = 843.
	EXPECT_EQ(big.use_sample_data()._table_arr[3][-529], value_at(0, 3, -529));
	EXPECT_EQ(big.use_sample_data()._table_arr[7][big.use_sample_data()._len_arr[7] + 530],
	          value_at(0, 7, big.use_sample_data()._len_arr[7] + 530));
}

TEST_F(SplMipFileTest, damaged_files_are_refused)
{
	struct Case
	{
		char const* what;
		std::function<void (Bytes&)> damage;
		// What open() returns. It finds a wrong file size but does not look into the chunks, so
		// damage that keeps the size shows up later, in read_ret.
		int open_ret;
		int read_ret;
	};
	// Start of the second channel's chunk. Its id is at +0, its size at +4 and its channel number
	// at +8, so +7 and +11 are the lowest bytes of the last two.
	const size_t chunk1 = size_t(dsp::SplMipFile::get_channel_pos(_hdr, 1));
	const Case case_arr[] = {
		{ "one byte short", [] (Bytes& b) { b.pop_back(); }, dsp::SplMipFile::Err_FORMAT, 0 },
		{ "one byte more", [] (Bytes& b) { b.push_back(0); }, dsp::SplMipFile::Err_FORMAT, 0 },
		{ "header only", [] (Bytes& b) { b.resize(size_t(dsp::SplMipFile::HEADER_SIZE)); }, dsp::SplMipFile::Err_FORMAT, 0 },
		{ "empty", [] (Bytes& b) { b.clear(); }, dsp::SplMipFile::Err_FORMAT, 0 },
		{ "chunk not a channel", [chunk1] (Bytes& b) { b[chunk1] = 'X'; }, 0, dsp::SplMipFile::Err_FORMAT },
		{ "chunk size off", [chunk1] (Bytes& b) { b[chunk1 + 7] ^= 1; }, 0, dsp::SplMipFile::Err_FORMAT },
		{ "channels swapped", [chunk1] (Bytes& b) { b[chunk1 + 11] = 0; }, 0, dsp::SplMipFile::Err_FORMAT },
	};
	for (Case const& c : case_arr)
	{
		// Damage is done to a fresh copy, so the cases do not add up.
		Bytes bytes = _file;
		c.damage(bytes);
		write(mip_path(), bytes);
		dsp::SplMipFileReader reader;
		EXPECT_EQ(c.open_ret, reader.open(mip_path().c_str())) << c.what;
		EXPECT_EQ(c.open_ret == 0, reader.is_open()) << c.what;
		if (c.open_ret == 0)
		{
			Storage st(1000, 1000);
			st.init(10);
			// Channel 1 is read because the damage lies in its chunk.
			EXPECT_EQ(c.read_ret, reader.read_channel(1, st.use_sample_data())) << c.what;
		}
	}
	dsp::SplMipFileReader reader;
	EXPECT_EQ(dsp::SplMipFile::Err_OPEN, reader.open(_dir.file("none.mips").c_str()));
	EXPECT_EQ(dsp::SplMipFile::Err_OPEN, reader.open(nullptr));
}

// A sample replaced by another, even of the same size, is not served the
// levels of the first.
TEST_F(SplMipFileTest, only_the_sample_the_levels_were_made_from_matches)
{
	write(mip_path(), _file);
	dsp::SplMipFileReader reader;
	ASSERT_EQ(0, reader.open(mip_path().c_str()));
	EXPECT_EQ(0, reader.check_source(src_path().c_str()));

	Bytes other = _src;
	// One flipped bit leaves the size at 5000, so the checksum alone can tell the two samples
	// apart.
	other[2500] ^= 0x40;
	write(src_path(), other);
	EXPECT_EQ(dsp::SplMipFile::Err_SOURCE, reader.check_source(src_path().c_str()));
	other = _src;
	other.push_back(0);
	write(src_path(), other);
	EXPECT_EQ(dsp::SplMipFile::Err_SOURCE, reader.check_source(src_path().c_str()));
	// A missing sample gives the open error and not the mismatch, and so does a reader that has
	// been closed, below.
	EXPECT_EQ(dsp::SplMipFile::Err_OPEN, reader.check_source(_dir.file("gone.wav").c_str()));
	reader.close();
	EXPECT_EQ(dsp::SplMipFile::Err_OPEN, reader.check_source(src_path().c_str()));
}

// The sums come back as they were written, each channel its own; a file of
// the first version reads its levels as ever and has no sums to give.
TEST_F(SplMipFileTest, the_sums_of_each_channel_read_back_and_the_first_version_keeps_none)
{
	for (uint32_t version : { dsp::SplMipFile::VERSION, dsp::SplMipFile::VERSION_NO_SUMS })
	{
		SCOPED_TRACE("version " + std::to_string(version));
		Header hdr = make_header(40000, 2, _src);
		hdr._version = version;
		write(mip_path(), make_file(hdr));
		dsp::SplMipFileReader reader;
		ASSERT_EQ(0, reader.open(mip_path().c_str()));
		for (int chn = 0; chn < 2; ++chn)
		{
			// Filled with -1, which no sum of squares can be, so an entry that read_sums() leaves
			// out is noticed.
			std::vector<int64_t> sum_arr(8 * 64, -1);
			if (version == dsp::SplMipFile::VERSION_NO_SUMS)
			{
				EXPECT_EQ(dsp::SplMipFile::Err_NO_SUMS, reader.read_sums(chn, sum_arr.data(), 8));
			}
			else
			{
				ASSERT_EQ(0, reader.read_sums(chn, sum_arr.data(), 8)) << chn;
				for (int k = 0; k < 8; ++k)
				{
					for (int span = 0; span < 64; ++span)
					{
						// The sums lie level after level, 64 to each: span 5 of level 2 is at 133.
						ASSERT_EQ(uint64_t(sum_arr[size_t(k * 64 + span)]), sum_at(hdr, chn, k, span)) << chn << " " << k << " " << span;
					}
				}
			}
			// Read before or after the sums, the levels are the same.
			Storage st(1000, 1000);
			st.init(40000);
			ASSERT_EQ(0, reader.read_channel(chn, st.use_sample_data()));
			EXPECT_EQ(st.use_sample_data()._table_arr[5][17], value_at(chn, 5, 17));
		}
		std::vector<int64_t> sum_arr(8 * 64);
		if (version == dsp::SplMipFile::VERSION)
		{
			EXPECT_EQ(dsp::SplMipFile::Err_CHANNEL, reader.read_sums(2, sum_arr.data(), 8));
			// Asking for 7 levels of a file that has 8 is refused, rather than answered in part.
			EXPECT_EQ(dsp::SplMipFile::Err_SHAPE, reader.read_sums(0, sum_arr.data(), 7));
		}
	}
}

TEST_F(SplMipFileTest, damaged_sums_are_refused)
{
	struct Case
	{
		char const* what;
		// Takes the position of the second channel's sums beside the bytes, as most of the damage
		// is placed from there.
		std::function<void (Bytes&, size_t)> damage;
		int open_ret;
	};
	// The second channel's sums; a span of 10 frames / 64 holds 0 or 1 sample.
	const size_t sums1 = size_t(dsp::SplMipFile::get_sums_pos(_hdr, 1));
	// The 12 bytes skipped are the id, the size and the channel number; each sum then takes 8
	// bytes.
	const size_t level0_span63 = sums1 + 12 + 63 * 8;
	const size_t level0_span0 = sums1 + 12;
	const Case case_arr[] = {
		{ "cut short", [] (Bytes& b, size_t) { b.pop_back(); }, dsp::SplMipFile::Err_FORMAT },
		{ "without its sums", [] (Bytes& b, size_t pos) { b.resize(pos); }, dsp::SplMipFile::Err_FORMAT },
		{ "chunk not sums", [] (Bytes& b, size_t pos) { b[pos] = 'X'; }, 0 },
		{ "chunk size off", [] (Bytes& b, size_t pos) { b[pos + 7] ^= 1; }, 0 },
		{ "channels swapped", [] (Bytes& b, size_t pos) { b[pos + 11] = 0; }, 0 },
		{ "over a full-scale sample", [level0_span63] (Bytes& b, size_t) {
			// A 16-bit sample is at most 32768 in size, so one sample can't give more than 2^30.
			// One above that proves the sum wrong.
			const uint64_t v = uint64_t(32768) * 32768 + 1;
			for (int i = 0; i < 8; ++i) b[level0_span63 + size_t(i)] = uint8_t(v >> (56 - 8 * i)); }, 0 },
		{ "a negative sum", [level0_span63] (Bytes& b, size_t) { b[level0_span63] = 0x80; }, 0 },
		{ "a sum of an empty span", [level0_span0] (Bytes& b, size_t) { b[level0_span0 + 7] = 1; }, 0 },
	};
	for (Case const& c : case_arr)
	{
		Bytes bytes = _file;
		c.damage(bytes, sums1);
		write(mip_path(), bytes);
		dsp::SplMipFileReader reader;
		EXPECT_EQ(c.open_ret, reader.open(mip_path().c_str())) << c.what;
		if (c.open_ret == 0)
		{
			std::vector<int64_t> sum_arr(8 * 64);
			EXPECT_EQ(dsp::SplMipFile::Err_FORMAT, reader.read_sums(1, sum_arr.data(), 8)) << c.what;
			// Damage in one channel's sums must not spoil those of the other.
			EXPECT_EQ(0, reader.read_sums(0, sum_arr.data(), 8)) << c.what;
		}
	}
	// The largest sum a span can hold is one.
	Bytes bytes = _file;
	// The limit itself is accepted, as -32768 squared gives just this. The sample in that span is
	// really -7882, so read_sums() checks the range of a sum and not whether it agrees with the
	// levels.
	const uint64_t full = uint64_t(32768) * 32768;
	for (int i = 0; i < 8; ++i)
	{
		bytes[level0_span63 + size_t(i)] = uint8_t(full >> (56 - 8 * i));
	}
	write(mip_path(), bytes);
	dsp::SplMipFileReader reader;
	ASSERT_EQ(0, reader.open(mip_path().c_str()));
	std::vector<int64_t> sum_arr(8 * 64);
	EXPECT_EQ(0, reader.read_sums(1, sum_arr.data(), 8));
	EXPECT_EQ(uint64_t(sum_arr[63]), full);
}

}  // namespace
