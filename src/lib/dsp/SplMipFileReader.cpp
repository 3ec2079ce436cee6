/*
 * Reads per-channel levels of 16-bit samples and their sums of squares from one file kept open
 * between calls. A successful open() has to come first: it stores the checked header in _hdr, and
 * the later calls take their expected sizes, positions and counts from it. check_source() compares
 * a second file with that header without moving in the first. read_levels() and read_sums() each
 * seek to their own chunk, so channels can be asked for in any order. Results are 0 or an
 * SplMipFile error code.
 */
#include "dsp/SplMipFileReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace dsp
{

namespace
{

// Length of an open file, or -1.
int64_t file_length(std::FILE* file_ptr)
{
	// Also rewinds to the start, which both callers rely on for their first fread. A failure of
	// either seek or of ftell comes out as -1.
	if (std::fseek(file_ptr, 0, SEEK_END) != 0)
	{
		return -1;
	}
	int64_t const len = std::ftell(file_ptr);
	return (std::fseek(file_ptr, 0, SEEK_SET) == 0) ? len : -1;
}

class FileCloser
{
public:
	void operator () (std::FILE* file_ptr) const { std::fclose(file_ptr); }
};

// Most significant byte first: 00 00 01 02 gives 258. Each byte is widened before its shift, as a
// byte of 128 or more shifted by 24 would not fit a signed int.
uint32_t read_be32(uint8_t const* p)
{
	return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t read_be64(uint8_t const* p)
{
	return (uint64_t(read_be32(p)) << 32) | uint64_t(read_be32(p + 4));
}

}  // namespace

SplMipFileReader::~SplMipFileReader()
{
	close();
}

int SplMipFileReader::open(char const* path)
{
	// The previous file goes first, so a failed open leaves the reader closed with a default
	// header.
	close();
	std::FILE* const file_ptr = (path != nullptr) ? std::fopen(path, "rb") : nullptr;
	if (file_ptr == nullptr)
	{
		return SplMipFile::Err_OPEN;
	}
	int ret = SplMipFile::Err_FORMAT;
	uint8_t head[SplMipFile::HEADER_SIZE];
	int64_t const len = file_length(file_ptr);
	Header hdr;
	// The order matters: the header is parsed only once all its bytes are read, and the size is
	// worked out only from a header that was accepted. The size must match exactly, so a cut or
	// extended file is refused too.
	if (   len >= SplMipFile::HEADER_SIZE
	    && std::fread(head, 1, sizeof(head), file_ptr) == sizeof(head)
	    && SplMipFile::read_header(hdr, head, long(sizeof(head))) == 0
	    && SplMipFile::get_file_size(hdr) == len)
	{
		ret = 0;
	}
	if (ret != 0)
	{
		std::fclose(file_ptr);
		return ret;
	}
	_file_ptr = file_ptr;
	_hdr = hdr;
	return 0;
}

void SplMipFileReader::close()
{
	if (_file_ptr != nullptr)
	{
		std::fclose(_file_ptr);
		_file_ptr = nullptr;
	}
	_hdr = Header();
}

// The whole source is read: a replaced sample of the same size must not
// play levels made from another.
int SplMipFileReader::check_source(char const* src_path) const
{
	if (_file_ptr == nullptr)
	{
		return SplMipFile::Err_OPEN;
	}
	std::unique_ptr<std::FILE, FileCloser> const file_ptr((src_path != nullptr) ? std::fopen(src_path, "rb") : nullptr);
	if (file_ptr == nullptr)
	{
		return SplMipFile::Err_OPEN;
	}
	int64_t const len = file_length(file_ptr.get());
	// The cheap size test comes before the CRC. A negative length is caught before the cast, which
	// would turn -1 into a huge size.
	if (len < 0 || uint64_t(len) != _hdr._src_size)
	{
		return SplMipFile::Err_SOURCE;
	}
	uLong crc = crc32(0L, Z_NULL, 0);
	uint8_t buf[16384];
	for (int64_t done = 0; done < len; )
	{
		// The last piece is shorter: 40000 bytes are read as 16384, 16384 and 7232.
		size_t const want = size_t(std::min<int64_t>(len - done, int64_t(sizeof(buf))));
		if (std::fread(buf, 1, want, file_ptr.get()) != want)
		{
			return SplMipFile::Err_READ;
		}
		crc = crc32(crc, buf, uInt(want));
		done += int64_t(want);
	}
	return (uint32_t(crc) == _hdr._src_crc) ? 0 : SplMipFile::Err_SOURCE;
}

int SplMipFileReader::read_levels(int chn, short* const* table_arr, int64_t const* len_arr, int nbr_levels,
                                  long guard_before, long guard_after)
{
	if (_file_ptr == nullptr)
	{
		return SplMipFile::Err_OPEN;
	}
	if (chn < 0 || chn >= int(_hdr._nbr_chn))
	{
		return SplMipFile::Err_CHANNEL;
	}
	if (   nbr_levels != int(_hdr._nbr_levels)
	    || guard_before != long(_hdr._guard_before) || guard_after != long(_hdr._guard_after))
	{
		return SplMipFile::Err_SHAPE;
	}
	// All lengths are checked before anything is read, so Err_SHAPE leaves the tables untouched.
	for (int k = 0; k < nbr_levels; ++k)
	{
		if (len_arr[k] + guard_before + guard_after != SplMipFile::get_level_size(_hdr, k))
		{
			return SplMipFile::Err_SHAPE;
		}
	}
	// The header put the file's size where every chunk ends: the reads
	// below stay inside it.
	uint8_t head[12];
	if (   std::fseek(_file_ptr, long(SplMipFile::get_channel_pos(_hdr, chn)), SEEK_SET) != 0
	    || std::fread(head, 1, sizeof(head), _file_ptr) != sizeof(head))
	{
		return SplMipFile::Err_READ;
	}
	// The chunk starts with three 32-bit words: identifier, data size and channel index.
	if (   read_be32(head) != SplMipFile::CHANNEL_ID
	    || int64_t(read_be32(head + 4)) != SplMipFile::get_channel_data_size(_hdr)
	    || read_be32(head + 8) != uint32_t(chn))
	{
		return SplMipFile::Err_FORMAT;
	}
	for (int k = 0; k < nbr_levels; ++k)
	{
		// The table pointer is at frame 0 and the leading guard lies before it, so the read starts
		// there. The level size counts both guards, and one fread fills everything.
		short* const dst_ptr = table_arr[k] - guard_before;
		size_t const nbr_spl = size_t(SplMipFile::get_level_size(_hdr, k));
		if (std::fread(dst_ptr, sizeof(short), nbr_spl, _file_ptr) != nbr_spl)
		{
			return SplMipFile::Err_READ;
		}
		// Big-endian on disk.
		uint16_t* const u_ptr = reinterpret_cast<uint16_t*>(dst_ptr);
		// Bytes 12 34 load as 0x3412 on a little-endian host and become 0x1234. The cast drops
		// what the left shift pushes past 16 bits.
		for (size_t i = 0; i < nbr_spl; ++i)
		{
			u_ptr[i] = uint16_t((u_ptr[i] << 8) | (u_ptr[i] >> 8));
		}
	}
	return 0;
}

// A sum no span of 16-bit samples can reach is a damaged file: refused,
// it cannot make a sample weigh more than full scale.
int SplMipFileReader::read_sums(int chn, int64_t* sum_arr, int nbr_levels)
{
	if (_file_ptr == nullptr)
	{
		return SplMipFile::Err_OPEN;
	}
	if (! SplMipFile::has_sums(_hdr))
	{
		return SplMipFile::Err_NO_SUMS;
	}
	if (chn < 0 || chn >= int(_hdr._nbr_chn))
	{
		return SplMipFile::Err_CHANNEL;
	}
	if (nbr_levels != int(_hdr._nbr_levels))
	{
		return SplMipFile::Err_SHAPE;
	}
	constexpr int nbr_spans = SplMipFile::NBR_SUM_SPANS;
	uint8_t buf[12 + SplMipFile::MAX_NBR_LEVELS * nbr_spans * 8];
	size_t const nbr_bytes = size_t(SplMipFile::CHUNK_HEAD_SIZE + SplMipFile::get_sums_data_size(_hdr));
	if (   std::fseek(_file_ptr, long(SplMipFile::get_sums_pos(_hdr, chn)), SEEK_SET) != 0
	    || std::fread(buf, 1, nbr_bytes, _file_ptr) != nbr_bytes)
	{
		return SplMipFile::Err_READ;
	}
	if (   read_be32(buf) != SplMipFile::SUMS_ID
	    || int64_t(read_be32(buf + 4)) != SplMipFile::get_sums_data_size(_hdr)
	    || read_be32(buf + 8) != uint32_t(chn))
	{
		return SplMipFile::Err_FORMAT;
	}
	// The square of -32768, the largest magnitude a 16-bit sample has.
	constexpr uint64_t full_scale_2 = uint64_t(32768) * 32768;
	uint8_t const* src_ptr = buf + 12;
	for (int k = 0; k < nbr_levels; ++k)
	{
		int64_t const len = SplMipFile::get_level_len(_hdr, k);
		for (int span = 0; span < nbr_spans; ++span)
		{
			// Taking differences of rounded-down bounds makes the spans add up to len exactly: 10
			// frames in 4 spans would give 2, 3, 2, 3. An empty span accepts only a sum of 0.
			uint64_t const nbr_spl = uint64_t(len * (span + 1) / nbr_spans - len * span / nbr_spans);
			// Kept unsigned for the comparison, so a value with its top bit set counts as huge and
			// not as negative.
			uint64_t const sum = read_be64(src_ptr);
			src_ptr += 8;
			// Frames are at most 2^30: the bound stays under 2^60.
			if (sum > nbr_spl * full_scale_2)
			{
				return SplMipFile::Err_FORMAT;
			}
			sum_arr[k * nbr_spans + span] = int64_t(sum);
		}
	}
	return 0;
}

}  // namespace dsp
