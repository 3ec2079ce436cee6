/*
 * Feeds arbitrary bytes to the sample loading code as a file on disk, in two stages. The first
 * reads the file block by block with a loader for each channel; the second has the factory build a
 * load object from the same path and checks the lengths of its mip levels. A file the loader
 * refuses ends the case before the second stage. The seeds are small sound files written with
 * libsndfile.
 */
#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "synth/engine/SampleFactory.h"
#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SampleLoader.h"
#include "synth/engine/SplPathTweakerInterface.h"

#include "dsp/SplLoadObjInfo.h"
#include "sys/FileOp.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace plx_fuzz
{

namespace
{

class NoTweak : public SplPathTweakerInterface
{
	bool do_tweak_path(std::string&, int&) override { return false; }
};

// Any bytes as a sample file, read as the loader does: refused, or read on
// either channel around the whole file into 16-bit samples; one case in eight
// also builds the mip levels (each build costs a long filter run).
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string path = sys::FileOp::conv_path_sys_to_port(write_scratch_file("spl", data_ptr, len));
	int64_t nbr_frames = 0;
	for (int chn = 0; chn < 2; ++chn)
	{
		SampleLoader ld;
		ld.set_info(path.c_str(), chn);
		if (! ld.is_opened_correctly())
		{
			return;
		}
		nbr_frames = ld.get_len();
		require(nbr_frames >= 1 && nbr_frames <= SampleLoader::MAX_FRAMES, "sample load: frame count in range");
		require(ld.get_nbr_chn() == 1 || ld.get_nbr_chn() == 2, "sample load: one or two channels");
		// A 200-frame file gets up to two reads, at 0 and 4096, since its limit is 4296; the cap
		// of 2^18 frames stops a long file after 64 blocks.
		constexpr long blk = 4096;
		float buf[blk];
		short out[blk];
		if (ld.restart(-1) != 0)
		{
			// The frame count is already set, so the object stage can still run when a channel
			// does not restart.
			continue;
		}
		// Once round the file and a little more, in blocks.
		for (int64_t done = 0; done < std::min<int64_t>(nbr_frames + blk, 1 << 18); done += blk)
		{
			if (ld.get_block(buf, blk) != 0)
			{
				break;
			}
			ld.store_block(out, buf, blk);
		}
	}
	if (len % 8 != 0 || nbr_frames > (1 << 16))
	{
		return;
	}
	NoTweak tweaker;
	SampleFactory factory(tweaker);
	dsp::SplLoadObjInfo info;
	// The length also picks the channel: 16 bytes give 2 % 2 = 0, 24 bytes give 3 % 2 = 1.
	info.set_info(1, path.c_str(), int(len / 8) % 2);
	std::unique_ptr<basic::BkgLoadObjInterface> obj(factory.create(info));
	require(obj != nullptr, "sample load: an object for a sample request");
	obj->load();
	auto& spl = static_cast<SampleLoadObj&>(*obj);
	if (obj->get_state() == basic::BkgLoadObjInterface::State_AVAILABLE)
	{
		SplSampleData const& d = spl.use_sample_data();
		require(d._len_arr[0] == spl.get_len() && d._len_arr[0] >= 1, "sample load: level 0 holds the sample");
		for (int k = 1; k < SplSampleData::NBR_TABLES; ++k)
		{
			// Rounding up keeps a level from becoming empty: 25 frames give 13, 7, 4, 2, 1, and
			// then the length stays at 1.
			require(d._len_arr[k] == (d._len_arr[k - 1] + 1) / 2, "sample load: levels halve");
		}
	}
	else
	{
		require(obj->get_state() == basic::BkgLoadObjInterface::State_FAILED, "sample load: ends AVAILABLE or FAILED");
	}
}

Bytes write_seed(int format, int nbr_chn, int nbr_frames)
{
	const std::string path = scratch_path("spl_seed");
	SF_INFO info {};
	info.samplerate = 22050;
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
		buf[i] = float(int(i % 40) - 20) / 40.0f;
	}
	// The count is in frames, not floats: buf holds nbr_frames * nbr_chn interleaved values.
	sf_writef_float(f, buf.data(), nbr_frames);
	// Closing completes the file, so it has to come before the read back.
	sf_close(f);
	return read_scratch_file(path);
}

std::vector<Bytes> make_seeds()
{
	return {
		write_seed(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 200),
		write_seed(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 100),
		write_seed(SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 2, 60),
	};
}

}  // namespace

Target const sample_load { "sample_load", &run, &make_seeds };

}  // namespace plx_fuzz
