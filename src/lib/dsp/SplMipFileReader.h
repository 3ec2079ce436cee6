#pragma once

#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SplMipFile.h"

#include <cstdint>
#include <cstdio>
#include <type_traits>

namespace dsp
{

// Reads a file of shipped mip levels (SplMipFile) one channel at a time, after
// checking that it was made from the very sample file the loader opened. Every
// read is bounded by the file's own size, which must be exactly what its header
// announces; whatever does not fit is refused with a code, and the caller then
// builds the levels itself. One thread at a time.
class SplMipFileReader
{
public:
	typedef SplMipFile::Header Header;

	SplMipFileReader() = default;
	virtual ~SplMipFileReader();

	SplMipFileReader(SplMipFileReader const&) = delete;
	SplMipFileReader& operator=(SplMipFileReader const&) = delete;

	// Opens the file and reads its header: 0, Err_OPEN or Err_FORMAT.
	int open(char const* path);
	void close();
	bool is_open() const { return _file_ptr != nullptr; }
	Header const& get_header() const { return _hdr; }

	// 0 when the file at src_path has the size and CRC-32 the header gives,
	// else Err_SOURCE (Err_OPEN when it cannot be read).
	int check_source(char const* src_path) const;

	// The levels of channel chn into data, whose levels must have the shape
	// and lengths of the file (the storage's init with the frame count); the
	// guards are filled too. 0, Err_CHANNEL, Err_SHAPE, Err_FORMAT or Err_READ;
	// after a failure the levels hold anything.
	template <class SD>
	int read_channel(int chn, SD& data);

	// The sums of squares the file keeps of channel chn, NBR_SUM_SPANS a
	// level for nbr_levels levels, level after level, into sum_arr. Each is
	// checked to be one that its span's samples can give. 0, Err_NO_SUMS,
	// Err_CHANNEL, Err_SHAPE, Err_FORMAT or Err_READ; after a failure the
	// sums hold anything.
	int read_sums(int chn, int64_t* sum_arr, int nbr_levels);

private:
	int read_levels(int chn, short* const* table_arr, int64_t const* len_arr, int nbr_levels,
	                long guard_before, long guard_after);

	std::FILE* _file_ptr = nullptr;
	Header _hdr;
};

template <class SD>
int SplMipFileReader::read_channel(int chn, SD& data)
{
	static_assert(std::is_same_v<typename SD::DataType, short>, "the file holds 16-bit samples");
	return read_levels(chn, data._table_arr, data._len_arr, SD::NBR_TABLES, SD::UNROLL_PRE, SD::UNROLL_POST);
}

}  // namespace dsp
