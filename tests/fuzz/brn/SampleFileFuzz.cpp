/*
 * Writes arbitrary bytes to a scratch file, since the wrapper opens by path, and reads it back as
 * audio. A file that opens is read block by block, rewound and read once more, then closed. Seeds
 * are small WAV and AIFF files written by calling libsndfile directly.
 */
#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "brn/lsfw/LibSndFileWrapper.h"

#include <sndfile.h>

#include <cstdio>
#include <vector>

using brn::lsfw::LibSndFileWrapper;

namespace plx_fuzz
{

namespace
{

// Any bytes as a sample file opened through the wrapper: refused, or read
// in blocks that never exceed what was asked, then sought and read again.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string path = write_scratch_file("sample", data_ptr, len);
	LibSndFileWrapper& lsf = LibSndFileWrapper::use_instance();
	SF_INFO info {};
	SNDFILE* f = lsf.open(path.c_str(), SFM_READ, &info);
	if (f == nullptr)
	{
		return;
	}
	// The channel count comes from the file, so it is bounded before sizing the buffer: at most
	// 256 * 64 = 16384 floats. Other files are just closed.
	if (info.channels > 0 && info.channels <= 64)
	{
		constexpr long long block_frames = 256;
		std::vector<float> buf(size_t(block_frames) * size_t(info.channels));
		for (int n = 0; n < 64; ++n)
		{
			const long long got = lsf.readf_float(f, buf.data(), block_frames);
			require(got >= 0 && got <= block_frames, "sample file: frames read within the block");
			if (got <= 0)
			{
				break;
			}
		}
		// The seek returns the new frame offset, so 0 means it reached the start.
		if (lsf.seek(f, 0, SEEK_SET) == 0)
		{
			lsf.readf_float(f, buf.data(), block_frames);
		}
	}
	lsf.close(f);
}

Bytes write_sample(int format, int nbr_chn, int nbr_frames)
{
	const std::string path = scratch_path("sample_seed");
	SF_INFO info {};
	info.samplerate = 44100;
	info.channels = nbr_chn;
	info.format = format;
	SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
	if (f == nullptr)
	{
		return Bytes();
	}
	std::vector<float> buf(size_t(nbr_frames) * size_t(nbr_chn));
	for (size_t i = 0; i < buf.size(); ++i)
	{
		// A ramp repeating every 64 samples, from -32/64 = -0.5 to 31/64, within full scale.
		buf[i] = float(int(i % 64) - 32) / 64.0f;
	}
	sf_writef_float(f, buf.data(), nbr_frames);
	// Closing completes the file, so it must come before reading the bytes back.
	sf_close(f);
	return read_scratch_file(path);
}

std::vector<Bytes> make_seeds()
{
	return {
		write_sample(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 64),
		write_sample(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 32),
		write_sample(SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 2, 32),
		write_sample(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 16),
	};
}

}  // namespace

Target const sample_file { "sample_file", &run, &make_seeds };

}  // namespace plx_fuzz
