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

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > Data;
typedef dsp::SplLoadMonoData<Data> Storage;
typedef dsp::SplMipFile::Header Header;
typedef std::vector<uint8_t> Bytes;

Header make_header(uint64_t nbr_frames, uint32_t nbr_chn, Bytes const& src)
{
	Header hdr;
	hdr._nbr_levels = Data::NBR_TABLES;
	hdr._guard_before = Data::UNROLL_PRE;
	hdr._guard_after = Data::UNROLL_POST;
	hdr._src_size = src.size();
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
	return short((chn * 7001 + level * 977 + idx * 13) % 30000 - 15000);
}

void put_be32(Bytes& out, uint32_t v)
{
	for (int s = 24; s >= 0; s -= 8)
	{
		out.push_back(uint8_t(v >> s));
	}
}

Bytes make_file(Header const& hdr)
{
	Bytes out(size_t(dsp::SplMipFile::HEADER_SIZE));
	dsp::SplMipFile::write_header(out.data(), hdr);
	for (uint32_t c = 0; c < hdr._nbr_chn; ++c)
	{
		put_be32(out, dsp::SplMipFile::CHANNEL_ID);
		put_be32(out, uint32_t(dsp::SplMipFile::get_channel_data_size(hdr)));
		put_be32(out, c);
		for (int k = 0; k < int(hdr._nbr_levels); ++k)
		{
			const int64_t n = dsp::SplMipFile::get_level_size(hdr, k);
			for (int64_t i = 0; i < n; ++i)
			{
				const uint16_t v = uint16_t(value_at(int(c), k, i - int64_t(hdr._guard_before)));
				out.push_back(uint8_t(v >> 8));
				out.push_back(uint8_t(v));
			}
		}
	}
	return out;
}

void write(std::string const& path, Bytes const& bytes)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	ASSERT_NE(f, nullptr);
	ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
	std::fclose(f);
}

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
	EXPECT_EQ(dsp::SplMipFile::get_level_size(back, 8), 0);
	EXPECT_EQ(dsp::SplMipFile::get_channel_data_size(back), 4 + 2 * total);
	EXPECT_EQ(dsp::SplMipFile::get_file_size(back), 56 + 2 * (8 + 4 + 2 * total));
	EXPECT_EQ(dsp::SplMipFile::get_file_size(back), int64_t(_file.size()));
}

TEST_F(SplMipFileTest, headers_out_of_range_are_refused)
{
	struct Case
	{
		char const* what;
		std::function<void (Header&)> change;
	};
	const Case case_arr[] = {
		{ "version 2", [] (Header& h) { h._version = 2; } },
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
	EXPECT_LT(dsp::SplMipFile::get_channel_data_size(back), int64_t(1) << 32);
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
		st.init(10);
		ASSERT_EQ(0, reader.read_channel(chn, st.use_sample_data())) << chn;
		Data const& d = st.use_sample_data();
		for (int k = 0; k < 8; ++k)
		{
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
	st.init(11);
	EXPECT_EQ(dsp::SplMipFile::Err_SHAPE, reader.read_channel(0, st.use_sample_data()));

	// Long samples keep a buffer per level; they read the same way.
	const Header long_hdr = make_header(40000, 1, _src);
	write(mip_path(), make_file(long_hdr));
	ASSERT_EQ(0, reader.open(mip_path().c_str()));
	Storage big(1000, 1000);
	big.init(40000);
	ASSERT_FALSE(big.is_single_buffer());
	ASSERT_EQ(0, reader.read_channel(0, big.use_sample_data()));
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
		int open_ret;
		int read_ret;
	};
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
	other[2500] ^= 0x40;
	write(src_path(), other);
	EXPECT_EQ(dsp::SplMipFile::Err_SOURCE, reader.check_source(src_path().c_str()));
	other = _src;
	other.push_back(0);
	write(src_path(), other);
	EXPECT_EQ(dsp::SplMipFile::Err_SOURCE, reader.check_source(src_path().c_str()));
	EXPECT_EQ(dsp::SplMipFile::Err_OPEN, reader.check_source(_dir.file("gone.wav").c_str()));
	reader.close();
	EXPECT_EQ(dsp::SplMipFile::Err_OPEN, reader.check_source(src_path().c_str()));
}

}  // namespace
