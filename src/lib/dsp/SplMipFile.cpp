/*
 * Writes and checks the header of a mip file and derives the place of each chunk from its counts.
 * The size methods build on one another: level sizes add up to a channel chunk, channel chunks
 * lead to the sums chunks, and these to the file's end. They test no header field themselves, so a
 * header from outside goes through read_header first.
 */
#include "dsp/SplMipFile.h"

#include "brn/util/BinaryStreamInput.h"
#include "brn/util/BinaryStreamOutputMem.h"

#include <cstdint>

namespace dsp
{

void SplMipFile::write_header(uint8_t* dst_ptr, Header const& hdr)
{
	brn::util::BinaryStreamOutputMem out(dst_ptr, size_t(HEADER_SIZE));
	out.write(static_cast<unsigned int>(HEADER_ID));
	out.write(static_cast<unsigned int>(HEADER_DATA_SIZE));
	// The fields take 20 + 8 + 12 + 8 = 48 bytes, which is HEADER_DATA_SIZE; read_header takes
	// them in the same order.
	out.write(static_cast<unsigned int>(hdr._version));
	out.write(static_cast<unsigned int>(hdr._nbr_levels));
	out.write(static_cast<unsigned int>(hdr._guard_before));
	out.write(static_cast<unsigned int>(hdr._guard_after));
	out.write(static_cast<unsigned int>(hdr._spl_bytes));
	out.write(static_cast<unsigned long long>(hdr._src_size));
	out.write(static_cast<unsigned int>(hdr._src_crc));
	out.write(static_cast<unsigned int>(hdr._nbr_chn));
	out.write(static_cast<unsigned int>(hdr._sample_rate));
	out.write(static_cast<unsigned long long>(hdr._nbr_frames));
}

int SplMipFile::read_header(Header& hdr, uint8_t const* src_ptr, long nbr_bytes)
{
	if (src_ptr == nullptr || nbr_bytes < HEADER_SIZE)
	{
		return Err_FORMAT;
	}
	brn::util::BinaryStreamInput in(src_ptr, size_t(HEADER_SIZE));
	unsigned int id = 0;
	unsigned int size = 0;
	unsigned int val[8] = {};
	unsigned long long src_size = 0;
	unsigned long long nbr_frames = 0;
	// The reads cannot fail: HEADER_SIZE bytes are there.
	in.read(id, nullptr);
	in.read(size, nullptr);
	// Five 32-bit fields come before the 64-bit source size, and three after it.
	for (int i = 0; i < 5; ++i)
	{
		in.read(val[i], nullptr);
	}
	in.read(src_size, nullptr);
	in.read(val[5], nullptr);
	in.read(val[6], nullptr);
	in.read(val[7], nullptr);
	in.read(nbr_frames, nullptr);
	// Filled apart from hdr, which stays as it was on Err_FORMAT. The chunk size is tested last,
	// when the level count that bounds its loop is known to be in range.
	Header h;
	h._version = val[0];
	h._nbr_levels = val[1];
	h._guard_before = val[2];
	h._guard_after = val[3];
	h._spl_bytes = val[4];
	h._src_size = src_size;
	h._src_crc = val[5];
	h._nbr_chn = val[6];
	h._sample_rate = val[7];
	h._nbr_frames = nbr_frames;
	// Small enough that every size below fits in 64 bits many times over.
	if (   id != HEADER_ID || size != HEADER_DATA_SIZE
	    || (h._version != VERSION && h._version != VERSION_NO_SUMS)
	    || h._nbr_levels < 1 || h._nbr_levels > uint32_t(MAX_NBR_LEVELS)
	    || h._guard_before > 65536 || h._guard_after > 65536 || h._spl_bytes != 2
	    || h._nbr_chn < 1 || h._nbr_chn > uint32_t(MAX_NBR_CHN)
	    || h._nbr_frames < 1 || h._nbr_frames > uint64_t(MAX_FRAMES)
	    || get_channel_data_size(h) > int64_t(UINT32_MAX))
	{
		return Err_FORMAT;
	}
	hdr = h;
	return 0;
}

int64_t SplMipFile::get_level_size(Header const& hdr, int level)
{
	if (level < 0 || level >= int(hdr._nbr_levels))
	{
		return 0;
	}
	int64_t len = int64_t(hdr._nbr_frames);
	for (int k = 0; k < level; ++k)
	{
		// Rounding up keeps a level from becoming empty: 5 frames give 3, 2, 1, then 1 again.
		len = (len + 1) >> 1;
	}
	return len + int64_t(hdr._guard_before) + int64_t(hdr._guard_after);
}

int64_t SplMipFile::get_level_len(Header const& hdr, int level)
{
	const int64_t size = get_level_size(hdr, level);
	// A size of 0 marks a level out of range; taking the guards off it would give a negative
	// length.
	return (size > 0) ? size - int64_t(hdr._guard_before) - int64_t(hdr._guard_after) : 0;
}

int64_t SplMipFile::get_channel_data_size(Header const& hdr)
{
	int64_t nbr_spl = 0;
	for (int k = 0; k < int(hdr._nbr_levels); ++k)
	{
		nbr_spl += get_level_size(hdr, k);
	}
	// The 4 bytes are the channel index ahead of the samples.
	return 4 + nbr_spl * int64_t(hdr._spl_bytes);
}

int64_t SplMipFile::get_channel_pos(Header const& hdr, int chn)
{
	return HEADER_SIZE + int64_t(chn) * (CHUNK_HEAD_SIZE + get_channel_data_size(hdr));
}

int64_t SplMipFile::get_sums_data_size(Header const& hdr)
{
	return 4 + int64_t(hdr._nbr_levels) * NBR_SUM_SPANS * 8;
}

int64_t SplMipFile::get_sums_pos(Header const& hdr, int chn)
{
	// Channel index _nbr_chn, one past the last, gives the end of the channel chunks, where the
	// sums begin.
	return get_channel_pos(hdr, int(hdr._nbr_chn)) + int64_t(chn) * (CHUNK_HEAD_SIZE + get_sums_data_size(hdr));
}

int64_t SplMipFile::get_file_size(Header const& hdr)
{
	// The same one-past-the-end index gives the end of the last chunk kind present.
	return has_sums(hdr) ? get_sums_pos(hdr, int(hdr._nbr_chn)) : get_channel_pos(hdr, int(hdr._nbr_chn));
}

}  // namespace dsp
