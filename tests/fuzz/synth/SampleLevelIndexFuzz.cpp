#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "MipMaker.h"

#include "synth/engine/SplLevelIndex.h"
#include "synth/engine/SplLevelProfile.h"
#include "synth/presets/JxvPresetCodec.h"

#include "dsp/SplMipFile.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace plx_fuzz
{

namespace
{

// The index looks samples up by file name in a folder of shipped levels;
// every run writes that folder's one file afresh.
constexpr char spl_name_0[] = "lvl.wav";

std::string write_source(std::string const& path)
{
	SF_INFO info {};
	info.samplerate = 44100;
	info.channels = 2;
	info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
	SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
	if (f != nullptr)
	{
		std::vector<float> buf(2 * 300);
		for (size_t i = 0; i < buf.size(); ++i)
		{
			buf[i] = float(int(i % 40) - 20) / 40.0f;
		}
		sf_writef_float(f, buf.data(), 300);
		sf_close(f);
	}
	return path;
}

Bytes make_chunk()
{
	JxvPreset preset;
	for (int s = 0; s < 2; ++s)
	{
		preset.get_spl_set(s).set_activity(true);
		preset.get_spl_set(s).set_id(70 + s);
		preset.get_spl_set(s).set_name((std::string("^/elsewhere^/") + spl_name_0).c_str());
	}
	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(preset, prog);
	return to_bytes(prog.use_extra_byte_buf(), size_t(prog.get_extra_byte_size()));
}

Bytes make_mips()
{
	Bytes bytes;
	std::string err;
	mip_maker::encode_mip_file(write_source(scratch_path("lvl_src.wav")), bytes, err);
	return bytes;
}

void set_chunk(mppi::ProgramSlot& prog, uint8_t const* data_ptr, size_t len)
{
	prog.set_extra_byte_size(long(len));
	if (len > 0)
	{
		std::memcpy(prog.use_extra_byte_buf(), data_ptr, len);
	}
}

// The first byte picks what the rest is: a program's preset chunks, whose
// sample entries name files in a sound folder of levels, or the file of
// shipped levels that the sound chunk names. Either way the index takes
// at most its room, and what it finds is a profile of finite powers.
void run(uint8_t const* data_ptr, size_t len)
{
	if (len == 0)
	{
		return;
	}
	static const Bytes chunk = make_chunk();
	static const Bytes mips = make_mips();
	static const std::string dir = [] {
		std::error_code ec;
		std::filesystem::create_directories(scratch_path("levels"), ec);
		return scratch_path("levels");
	}();
	const bool chunk_flag = (data_ptr[0] % 2 == 0);
	uint8_t const* rest_ptr = data_ptr + 1;
	const size_t rest_len = len - 1;
	mppi::BankManager bank(3);
	set_chunk(bank[0], chunk_flag ? rest_ptr : chunk.data(), chunk_flag ? rest_len : chunk.size());
	write_scratch_file((std::string("levels/") + spl_name_0 + dsp::SplMipFile::EXTENSION).c_str(),
		chunk_flag ? mips.data() : rest_ptr, chunk_flag ? mips.size() : rest_len);

	SplLevelIndex index;
	index.add_bank(bank, dir);
	index.add_bank(bank, dir);
	require(index.get_nbr_entries() >= 0 && index.get_nbr_entries() <= 2, "level index: one entry a sample, none twice");
	for (long key = 0; key < 100; ++key)
	{
		SplLevelProfile const* p = index.find(key);
		for (double pos : { -1.0, 0.0, 0.7 })
		{
			const double power = (p != nullptr) ? p->get_power_under(1000, pos) : 0;
			require(std::isfinite(power) && power >= 0 && power <= 1, "level index: powers finite, within full scale");
		}
	}
}

std::vector<Bytes> make_seeds()
{
	Bytes as_chunk { 0 };
	Bytes const chunk = make_chunk();
	as_chunk.insert(as_chunk.end(), chunk.begin(), chunk.end());
	Bytes as_mips { 1 };
	Bytes const mips = make_mips();
	as_mips.insert(as_mips.end(), mips.begin(), mips.end());
	// A file of the first version, without sums: the levels weigh it.
	Bytes as_old_mips { 1 };
	dsp::SplMipFile::Header hdr;
	if (dsp::SplMipFile::read_header(hdr, mips.data(), long(mips.size())) == 0)
	{
		hdr._version = dsp::SplMipFile::VERSION_NO_SUMS;
		Bytes old = mips;
		dsp::SplMipFile::write_header(old.data(), hdr);
		old.resize(size_t(dsp::SplMipFile::get_file_size(hdr)));
		as_old_mips.insert(as_old_mips.end(), old.begin(), old.end());
	}
	return { as_chunk, as_mips, as_old_mips };
}

}  // namespace

Target const sample_level_index { "sample_level_index", &run, &make_seeds };

}  // namespace plx_fuzz
