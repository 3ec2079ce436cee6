#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "MipMaker.h"

#include "synth/engine/SplLevelProfile.h"
#include "synth/engine/SplSampleData.h"

#include "dsp/SplMipFile.h"
#include "dsp/SplMipFileReader.h"

#include <sndfile.h>

#include <string>
#include <vector>

namespace plx_fuzz
{

namespace
{

std::string write_source(char const* name_0, int nbr_chn, int nbr_frames)
{
	const std::string path = scratch_path(name_0);
	SF_INFO info {};
	info.samplerate = 44100;
	info.channels = nbr_chn;
	info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
	SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
	if (f != nullptr)
	{
		std::vector<float> buf(size_t(nbr_frames) * size_t(nbr_chn));
		for (size_t i = 0; i < buf.size(); ++i)
		{
			buf[i] = float(int(i % 50) - 25) / 50.0f;
		}
		sf_writef_float(f, buf.data(), nbr_frames);
		sf_close(f);
	}
	return path;
}

// The sample the seeds were made from: a damaged file that still reads as
// a header may name it or another.
std::string const& source_path()
{
	static const std::string path = write_source("mips_src", 2, 150);
	return path;
}

// Any bytes as a file of shipped mip levels: refused, or opened only when
// exactly as long as its header says, then checked against the sample and
// read channel by channel into storage of the header's shape, and its kept
// sums into a profile.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string path = write_scratch_file("mips", data_ptr, len);
	dsp::SplMipFileReader reader;
	if (reader.open(path.c_str()) != 0)
	{
		require(! reader.is_open(), "sample mips: a refused file stays closed");
		return;
	}
	dsp::SplMipFile::Header const& hdr = reader.get_header();
	require(dsp::SplMipFile::get_file_size(hdr) == int64_t(len), "sample mips: an open file is as long as its header says");
	reader.check_source(source_path().c_str());
	SplSampleMonoData data(1000, 1000);
	data.init(long(hdr._nbr_frames));
	for (int chn = -1; chn <= dsp::SplMipFile::MAX_NBR_CHN; ++chn)
	{
		const int ret = reader.read_channel(chn, data.use_sample_data());
		require(ret != 0 || (chn >= 0 && chn < int(hdr._nbr_chn)), "sample mips: only the file's own channels read");
		// Kept sums that read make a sample no louder than full scale.
		SplLevelProfile profile;
		if (profile.read_sums(reader, chn, 44100) == 0)
		{
			require(chn >= 0 && chn < int(hdr._nbr_chn) && dsp::SplMipFile::has_sums(hdr), "sample mips: only a file's own sums read");
			for (double pos : { -1.0, 0.0, 0.5, 0.99 })
			{
				const double power = profile.get_power_under(30000, pos);
				require(power >= 0 && power <= 1, "sample mips: the sums weigh within full scale");
			}
		}
	}
}

// The same file as the first version wrote it: no sums.
Bytes to_first_version(Bytes bytes)
{
	dsp::SplMipFile::Header hdr;
	if (dsp::SplMipFile::read_header(hdr, bytes.data(), long(bytes.size())) == 0)
	{
		hdr._version = dsp::SplMipFile::VERSION_NO_SUMS;
		dsp::SplMipFile::write_header(bytes.data(), hdr);
		bytes.resize(size_t(dsp::SplMipFile::get_file_size(hdr)));
	}
	return bytes;
}

std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	for (std::string const& src : { source_path(), write_source("mips_src_mono", 1, 90) })
	{
		Bytes bytes;
		std::string err;
		if (mip_maker::encode_mip_file(src, bytes, err) == 0)
		{
			seeds.push_back(bytes);
			seeds.push_back(to_first_version(bytes));
		}
	}
	return seeds;
}

}  // namespace

Target const sample_mips { "sample_mips", &run, &make_seeds };

}  // namespace plx_fuzz
