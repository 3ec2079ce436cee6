/*
 * Turns a sample file into one byte image: a header, a block of 16-bit mip levels per channel,
 * then a block of sums of squares per channel. encode_mip_file() opens the source for its format
 * and length, and append_channel() loads it again for each channel; the sums it collects wait in
 * an array until the channel blocks are out. write_mip_file() then saves the image through a
 * temporary file. The numbers appended after the header are big-endian.
 */
#include "MipMaker.h"

#include "synth/engine/SampleFactory.h"
#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SampleLoader.h"
#include "synth/engine/SplLevelProfile.h"
#include "synth/engine/SplPathTweakerInterface.h"

#include "brn/sys/FileReplace.h"
#include "brn/util/BinaryStreamOutputMem.h"
#include "dsp/SplLoadObjInfo.h"
#include "dsp/SplMipFile.h"
#include "sys/FileOp.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace mip_maker
{

namespace
{

// The samples are where they are said to be.
class NoTweak : public SplPathTweakerInterface
{
	bool do_tweak_path(std::string&, int&) override { return false; }
};

// Replaces the content of data; an empty file is a success with no bytes.
bool read_file(std::string const& path, std::vector<uint8_t>& data)
{
	std::ifstream in(path, std::ios::binary);
	if (! in)
	{
		return false;
	}
	data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return ! in.bad();
}

// The shifts work on the value, so the order is the same on every host: 0x00012345 gives 00 01 23
// 45.
void append_be32(std::vector<uint8_t>& out, uint32_t val)
{
	out.push_back(uint8_t(val >> 24));
	out.push_back(uint8_t(val >> 16));
	out.push_back(uint8_t(val >> 8));
	out.push_back(uint8_t(val));
}

void append_be64(std::vector<uint8_t>& out, uint64_t val)
{
	append_be32(out, uint32_t(val >> 32));
	append_be32(out, uint32_t(val));
}

// The size field is computed from the header, not from what the loops write, so a change to the
// loops has to go along with get_sums_data_size(). All spans of one level come before the next
// level.
void append_sums(std::vector<uint8_t>& out, dsp::SplMipFile::Header const& hdr, int chn, SplLevelProfile::SumArr const& sum_arr)
{
	append_be32(out, dsp::SplMipFile::SUMS_ID);
	append_be32(out, uint32_t(dsp::SplMipFile::get_sums_data_size(hdr)));
	append_be32(out, uint32_t(chn));
	for (int k = 0; k < SplLevelProfile::NBR_LEVELS; ++k)
	{
		for (int span = 0; span < SplLevelProfile::NBR_SPANS; ++span)
		{
			append_be64(out, uint64_t(sum_arr[k][span]));
		}
	}
}

// Channel chn loaded as the plug-in loads a sample: the same object, the
// same levels; and the sums of squares the engine's profile of it is made of.
int append_channel(std::vector<uint8_t>& out, dsp::SplMipFile::Header const& hdr, std::string const& port_path,
                   int chn, SplLevelProfile::SumArr& sum_arr, std::string& err_msg)
{
	NoTweak tweaker;
	SampleFactory factory(tweaker);
	dsp::SplLoadObjInfo info;
	info.set_info(1, port_path.c_str(), chn);
	std::unique_ptr<basic::BkgLoadObjInterface> obj_ptr(factory.create(info));
	if (obj_ptr == nullptr)
	{
		err_msg = "no load object";
		return -1;
	}
	obj_ptr->load();
	// The cast is unchecked: it relies on the factory making a SampleLoadObj for this kind of
	// info.
	auto const& obj = static_cast<SampleLoadObj const&>(*obj_ptr);
	// The length must match the header's, because get_level_size() derives from the header how
	// many samples are read from each table below.
	if (obj_ptr->get_state() != basic::BkgLoadObjInterface::State_AVAILABLE || obj.get_len() != int64_t(hdr._nbr_frames))
	{
		err_msg = "channel " + std::to_string(chn) + " does not load (code " + std::to_string(obj.get_load_result()) + ")";
		return -1;
	}
	SplSampleData const& data = obj.use_sample_data();
	append_be32(out, dsp::SplMipFile::CHANNEL_ID);
	append_be32(out, uint32_t(dsp::SplMipFile::get_channel_data_size(hdr)));
	append_be32(out, uint32_t(chn));
	for (int k = 0; k < SplSampleData::NBR_TABLES; ++k)
	{
		// Stepping back by UNROLL_PRE, which the header records as _guard_before, makes the guard
		// samples ahead of the table go out too.
		short const* src_ptr = data._table_arr[k] - SplSampleData::UNROLL_PRE;
		int64_t const nbr_spl = dsp::SplMipFile::get_level_size(hdr, k);
		for (int64_t i = 0; i < nbr_spl; ++i)
		{
			// Made unsigned before the shift, so a negative sample keeps its two's complement
			// bits: -2 becomes 0xFFFE and goes out as FF FE.
			uint16_t const v = uint16_t(src_ptr[i]);
			out.push_back(uint8_t(v >> 8));
			out.push_back(uint8_t(v));
		}
	}
	SplLevelProfile::sum_squares(data, sum_arr);
	return 0;
}

}  // namespace

// A failure in a later channel leaves the header and the earlier channels in out, so its content
// counts only when 0 is returned.
int encode_mip_file(std::string const& src_path, std::vector<uint8_t>& out, std::string& err_msg)
{
	out.clear();
	std::vector<uint8_t> src;
	if (! read_file(src_path, src))
	{
		err_msg = src_path + ": cannot be read";
		return -1;
	}
	// The loaders take the portable form of the path, while read_file() and the messages use the
	// system's.
	std::string const port_path = sys::FileOp::conv_path_sys_to_port(src_path);
	SampleLoader loader;
	loader.set_info(port_path.c_str(), 0);
	if (! loader.is_opened_correctly())
	{
		err_msg = src_path + ": not a sample file the plug-in loads";
		return -1;
	}
	dsp::SplMipFile::Header hdr;
	hdr._nbr_levels = SplSampleData::NBR_TABLES;
	hdr._guard_before = SplSampleData::UNROLL_PRE;
	hdr._guard_after = SplSampleData::UNROLL_POST;
	hdr._spl_bytes = sizeof(SplSampleData::DataType);
	// Size and CRC cover the bytes of the source file as stored, not its decoded samples.
	hdr._src_size = src.size();
	uLong crc = crc32(0L, Z_NULL, 0);
	// zlib takes the length as a uInt, narrower than size_t on 64-bit systems, so the data goes in
	// pieces of at most 1 GiB: a 2.5 GiB file takes three passes of 1, 1 and 0.5 GiB, each
	// continuing the CRC of the one before.
	for (size_t done = 0; done < src.size(); )
	{
		size_t const n = std::min<size_t>(src.size() - done, size_t(1) << 30);
		crc = crc32(crc, src.data() + done, uInt(n));
		done += n;
	}
	hdr._src_crc = uint32_t(crc);
	hdr._nbr_chn = uint32_t(loader.get_nbr_chn());
	hdr._sample_rate = uint32_t(loader.get_info().samplerate);
	hdr._nbr_frames = uint64_t(loader.get_len());
	loader.close_file();
	uint8_t head[dsp::SplMipFile::HEADER_SIZE];
	dsp::SplMipFile::write_header(head, hdr);
	// Reading the header back applies the reader's own checks before any channel is loaded, so a
	// file that would be refused later is not produced.
	if (dsp::SplMipFile::read_header(hdr, head, long(sizeof(head))) != 0)
	{
		err_msg = src_path + ": too long for a file of mip levels";
		return -1;
	}
	out.assign(head, head + sizeof(head));
	// Reserved in one go, as the blocks are appended byte by byte.
	out.reserve(size_t(dsp::SplMipFile::get_file_size(hdr)));
	std::vector<SplLevelProfile::SumArr> sums_arr(hdr._nbr_chn);
	for (int chn = 0; chn < int(hdr._nbr_chn); ++chn)
	{
		if (append_channel(out, hdr, port_path, chn, sums_arr[size_t(chn)], err_msg) != 0)
		{
			err_msg = src_path + ": " + err_msg;
			return -1;
		}
	}
	for (int chn = 0; chn < int(hdr._nbr_chn); ++chn)
	{
		append_sums(out, hdr, chn, sums_arr[size_t(chn)]);
	}
	return 0;
}

int write_mip_file(std::string const& src_path, std::string const& dst_path, std::string& err_msg)
{
	std::vector<uint8_t> data;
	if (encode_mip_file(src_path, data, err_msg) != 0)
	{
		return -1;
	}
	brn::sys::FileReplace replace(dst_path);
	std::FILE* const file_ptr = std::fopen(replace.get_tmp_path().c_str(), "wb");
	bool ok = (file_ptr != nullptr);
	if (ok)
	{
		ok = (std::fwrite(data.data(), 1, data.size(), file_ptr) == data.size());
		// fclose() writes out what is still buffered, so its failure is a write failure too. It
		// stands first in the expression so that the file is closed even after a short write.
		ok = (std::fclose(file_ptr) == 0) && ok;
	}
	// After a failed write the commit is skipped, so an incomplete file does not replace the
	// target.
	if (! ok || replace.commit() != 0)
	{
		err_msg = dst_path + ": cannot be written";
		return -1;
	}
	return 0;
}

}  // namespace mip_maker
