#pragma once

#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SplPathTweakerInterface.h"
#include "synth/engine/SplProcBkgInterface.h"
#include "synth/engine/SplProcGuiInterface.h"
#include "synth/engine/SplVoiceDestInterface.h"

#include "dsp/SplLoadObjInfo.h"
#include "dsp/SplMipFile.h"
#include "sys/FileOp.h"

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace plx_test
{

// Writes a 16-bit WAV file through libsndfile; sample i of channel c is
// fnc(i, c). True when the file was written.
inline bool write_wav(std::string const& path, int nbr_chn, long nbr_frames,
	std::function<float(long, int)> const& fnc, int rate = 44100)
{
	SF_INFO info {};
	info.samplerate = rate;
	info.channels = nbr_chn;
	info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
	SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
	if (f == nullptr)
	{
		return false;
	}
	std::vector<float> buf(size_t(nbr_frames) * size_t(nbr_chn));
	for (long i = 0; i < nbr_frames; ++i)
	{
		for (int c = 0; c < nbr_chn; ++c)
		{
			buf[size_t(i * nbr_chn + c)] = fnc(i, c);
		}
	}
	const bool ok = sf_writef_float(f, buf.data(), nbr_frames) == nbr_frames;
	sf_close(f);
	return ok;
}

// The bytes of a file of shipped levels for a mono sample of nbr_frames
// frames, every sample of every level at val (the guards too), of the given
// format version (from the second on, with the sums of squares of the levels).
inline std::vector<uint8_t> make_flat_mips(int nbr_frames, short val, uint32_t version = dsp::SplMipFile::VERSION)
{
	dsp::SplMipFile::Header hdr;
	hdr._version = version;
	hdr._nbr_levels = SplSampleData::NBR_TABLES;
	hdr._guard_before = SplSampleData::UNROLL_PRE;
	hdr._guard_after = SplSampleData::UNROLL_POST;
	hdr._nbr_chn = 1;
	hdr._sample_rate = 44100;
	hdr._nbr_frames = uint64_t(nbr_frames);
	std::vector<uint8_t> out(dsp::SplMipFile::HEADER_SIZE);
	dsp::SplMipFile::write_header(out.data(), hdr);
	auto be32 = [&out] (uint32_t v) { for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s)); };
	be32(dsp::SplMipFile::CHANNEL_ID);
	be32(uint32_t(dsp::SplMipFile::get_channel_data_size(hdr)));
	be32(0);
	for (int k = 0; k < int(hdr._nbr_levels); ++k)
	{
		for (int64_t i = 0; i < dsp::SplMipFile::get_level_size(hdr, k); ++i)
		{
			out.push_back(uint8_t(uint16_t(val) >> 8));
			out.push_back(uint8_t(val));
		}
	}
	if (dsp::SplMipFile::has_sums(hdr))
	{
		be32(dsp::SplMipFile::SUMS_ID);
		be32(uint32_t(dsp::SplMipFile::get_sums_data_size(hdr)));
		be32(0);
		constexpr int nbr_spans = dsp::SplMipFile::NBR_SUM_SPANS;
		for (int k = 0; k < int(hdr._nbr_levels); ++k)
		{
			const int64_t len = dsp::SplMipFile::get_level_len(hdr, k);
			for (int span = 0; span < nbr_spans; ++span)
			{
				const uint64_t sum = uint64_t(len * (span + 1) / nbr_spans - len * span / nbr_spans) * uint64_t(int64_t(val) * val);
				be32(uint32_t(sum >> 32));
				be32(uint32_t(sum));
			}
		}
	}
	return out;
}

inline bool write_bytes(std::string const& path, std::vector<uint8_t> const& bytes)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (f == nullptr)
	{
		return false;
	}
	const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	return std::fclose(f) == 0 && ok;
}

// The same as a file. True when the file was written.
inline bool write_flat_mips(std::string const& path, int nbr_frames, short val, uint32_t version = dsp::SplMipFile::VERSION)
{
	return write_bytes(path, make_flat_mips(nbr_frames, val, version));
}

inline std::string to_port(std::string const& sys_path)
{
	return sys::FileOp::conv_path_sys_to_port(sys_path);
}

// The voices of a synth core: what each oscillator of each voice plays.
class VoicesRecorder : public SplVoiceDestInterface
{
public:
	static constexpr int NBR_VOICES = 32;

	bool all_play(int osc, SampleLoadObj const* obj_ptr) const
	{
		for (int v = 0; v < NBR_VOICES; ++v)
		{
			if (_obj_arr[v][osc] != obj_ptr)
			{
				return false;
			}
		}
		return true;
	}

	SampleLoadObj const* _obj_arr[NBR_VOICES][2] = {};
	SplSampleData _data_arr[NBR_VOICES][2];
	int _nbr_set[2] = {};
	int _nbr_removed[2] = {};

private:
	void do_set_sample_data(int osc, SampleLoadObj& obj) override
	{
		for (int v = 0; v < NBR_VOICES; ++v)
		{
			_obj_arr[v][osc] = &obj;
			_data_arr[v][osc] = obj.use_sample_data();
		}
		++_nbr_set[osc];
	}
	void do_remove_sample_data(int osc) override
	{
		for (int v = 0; v < NBR_VOICES; ++v)
		{
			_obj_arr[v][osc] = nullptr;
			_data_arr[v][osc] = SplSampleData();
		}
		++_nbr_removed[osc];
	}
};

// The editor's status receiver, as a log.
class GuiRecorder : public SplProcGuiInterface
{
public:
	struct OscReport
	{
		int osc;
		long key;
		SplStatus status;
		bool operator==(OscReport const&) const = default;
	};
	struct OscSample
	{
		int osc;
		long key;
		std::string path;
		bool null_flag;
	};

	std::vector<GlobStatus> _glob_list;
	std::vector<OscReport> _osc_list;
	std::vector<OscSample> _set_list;

private:
	void do_report_global_sample_status(GlobStatus status) override { _glob_list.push_back(status); }
	void do_report_osc_sample_status(int osc, long key, SplStatus status) override { _osc_list.push_back({ osc, key, status }); }
	void do_set_osc_sample(int osc, long key, char const* path) override
	{
		_set_list.push_back({ osc, key, path != nullptr ? path : "", path == nullptr });
	}
};

// The background part's face for the store, as a log of loads and disposes.
class BkgRecorder : public SplProcBkgInterface
{
public:
	struct Load
	{
		long key;
		std::string path;
		int chn;
		uint64_t tag;
	};

	// The tag of the newest load of the key, 0 without one.
	uint64_t tag_of(long key) const
	{
		for (auto it = _load_list.rbegin(); it != _load_list.rend(); ++it)
		{
			if (it->key == key)
			{
				return it->tag;
			}
		}
		return 0;
	}

	std::vector<Load> _load_list;
	std::vector<long> _dispose_list;
	int _nbr_check = 0;
	bool _refuse_flag = false;
	SplBkgProcInterface* _proc_ptr = nullptr;
	dsp::SplLoadObjInfo _rec_arr[64];
	int _next = 0;

private:
	dsp::SplLoadObjInfo const* do_load(long key, char const* path, int chn, uint64_t tag) override
	{
		_load_list.push_back({ key, path, chn, tag });
		if (_refuse_flag)
		{
			return nullptr;
		}
		dsp::SplLoadObjInfo& rec = _rec_arr[_next];
		_next = (_next + 1) % 64;
		rec.set_info(key, path, chn);
		return &rec;
	}
	void do_dispose(long key) override { _dispose_list.push_back(key); }
	void do_check_events() override { ++_nbr_check; }
	void do_connect_bkg_to_proc_interface(SplBkgProcInterface& proc) override { _proc_ptr = &proc; }
};

}  // namespace plx_test

#include "mppi/host/BankManager.h"

#include <cstring>

namespace plx_test
{

// The chunk block of a program as the codec writes it, with its two sample
// entries (an empty name: no sample).
inline std::vector<uint8_t> make_preset_block(uint32_t id0, std::string const& name0, uint32_t id1, std::string const& name1)
{
	std::vector<uint8_t> b(16788, 0);
	auto be32 = [&](size_t pos, uint32_t v) { for (int i = 0; i < 4; ++i) b[pos + size_t(i)] = uint8_t(v >> (24 - 8 * i)); };
	auto head = [&](size_t pos, char const* id, uint32_t size) { std::memcpy(&b[pos], id, 4); be32(pos + 4, size); };
	head(0, "PIID", 4);
	std::memcpy(&b[8], "BXKV", 4);
	head(12, "SPLS", 2056);
	be32(20, id0);
	std::memcpy(&b[24], name0.c_str(), std::min<size_t>(name0.size(), 1023));
	be32(1048, id1);
	std::memcpy(&b[1052], name1.c_str(), std::min<size_t>(name1.size(), 1023));
	head(2076, "MISC", 16);
	head(2100, "MMST", 9732);
	head(11840, "LPST", 4868);
	head(16716, "AUTN", 64);
	return b;
}

inline void set_program_samples(mppi::BankManager& bank, int prog, uint32_t id0, std::string const& name0, uint32_t id1, std::string const& name1)
{
	const std::vector<uint8_t> block = make_preset_block(id0, name0, id1, name1);
	mppi::ProgramSlot& slot = bank[prog];
	slot.set_extra_byte_size(long(block.size()));
	std::memcpy(slot.use_extra_byte_buf(), block.data(), block.size());
}

}  // namespace plx_test
