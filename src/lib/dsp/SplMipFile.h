#pragma once

#include <cstdint>

namespace dsp
{

// The mip levels of a sample file's channels, made once when the plug-in is
// built and shipped beside its samples: loading a shipped sample reads them
// instead of filtering the whole sample again. Big-endian chunks of a
// four-character identifier, a 32-bit size and the data:
//   "MIPH", 48 bytes: format version, number of levels, guard samples before
//       and after each level, bytes per sample, the source file's size (64-bit)
//       and CRC-32 (zlib's), its channel count, its sample rate in Hz and its
//       frame count (64-bit);
//   "MIPC", one per channel in order: the channel's index (32-bit), then each
//       level from its first guard sample to its last, as signed 16-bit samples;
//   "MIPS" (from version 2 on), one per channel in order after the channel
//       chunks: the channel's index (32-bit), then for each level the sums of
//       the squares of its samples (guards left out) over NBR_SUM_SPANS equal
//       spans, span s from len * s / NBR_SUM_SPANS up to the next span's
//       start, as 64-bit integers: how loud the sample is, without a read of
//       its levels.
// Level lengths follow from the frame count as the storage places them: each
// level half the one before, rounded up. Nothing else is in the file.
class SplMipFile
{
public:
	static constexpr uint32_t VERSION = 2;
	// Files of the first version keep no sums; they read as ever.
	static constexpr uint32_t VERSION_NO_SUMS = 1;
	static constexpr uint32_t HEADER_ID = 0x4D495048;   // "MIPH"
	static constexpr uint32_t CHANNEL_ID = 0x4D495043;  // "MIPC"
	static constexpr uint32_t SUMS_ID = 0x4D495053;     // "MIPS"
	static constexpr int NBR_SUM_SPANS = 64;
	static constexpr long CHUNK_HEAD_SIZE = 8;
	static constexpr long HEADER_DATA_SIZE = 48;
	static constexpr long HEADER_SIZE = CHUNK_HEAD_SIZE + HEADER_DATA_SIZE;
	static constexpr int MAX_NBR_LEVELS = 16;
	static constexpr int MAX_NBR_CHN = 2;
	static constexpr int64_t MAX_FRAMES = int64_t(1) << 30;
	// Beside a sample file named N lies N + EXTENSION.
	static constexpr char const* EXTENSION = ".mips";

	enum Err
	{
		Err_OPEN = -989,     // no such file, or it cannot be read
		Err_FORMAT = -988,   // not this format, damaged or cut short
		Err_SHAPE = -987,    // levels, guards or sample size of another kind
		Err_SOURCE = -986,   // made from another file than the one given
		Err_READ = -985,     // the system failed to read
		Err_CHANNEL = -984,  // no such channel
		Err_NO_SUMS = -983   // a file of the first version: no sums kept
	};

	class Header
	{
	public:
		uint32_t _version = VERSION;
		uint32_t _nbr_levels = 0;
		uint32_t _guard_before = 0;
		uint32_t _guard_after = 0;
		uint32_t _spl_bytes = 2;
		uint64_t _src_size = 0;
		uint32_t _src_crc = 0;
		uint32_t _nbr_chn = 0;
		uint32_t _sample_rate = 0;
		uint64_t _nbr_frames = 0;
	};

	SplMipFile() = delete;

	// The chunk head and data of the header, HEADER_SIZE bytes.
	static void write_header(uint8_t* dst_ptr, Header const& hdr);
	// 0, or Err_FORMAT when the bytes are no header of a known version with
	// counts in range (levels, channels, frames and guards, and a channel
	// chunk whose size fits its field).
	static int read_header(Header& hdr, uint8_t const* src_ptr, long nbr_bytes);

	// Samples of level k, guards included; 0 for a level out of range.
	static int64_t get_level_size(Header const& hdr, int level);
	// The same without the guards.
	static int64_t get_level_len(Header const& hdr, int level);
	// Bytes of one channel chunk's data, and where chunk c starts.
	static int64_t get_channel_data_size(Header const& hdr);
	static int64_t get_channel_pos(Header const& hdr, int chn);
	static bool has_sums(Header const& hdr) { return hdr._version >= VERSION; }
	// Bytes of one sums chunk's data, and where the chunk of channel c starts.
	static int64_t get_sums_data_size(Header const& hdr);
	static int64_t get_sums_pos(Header const& hdr, int chn);
	static int64_t get_file_size(Header const& hdr);
};

}  // namespace dsp
