#include "synth/engine/SampleLoadObj.h"

#include "synth/engine/SampleLoader.h"
#include "synth/engine/SplPathTweakerInterface.h"

#include "brn/zlog/LogMsg.h"
#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadObjInfo.h"
#include "dsp/SplMipFileReader.h"
#include "sys/FileOp.h"

#include <algorithm>
#include <new>

SampleLoadObj::SampleLoadObj(dsp::SplLoadObjInfo const& info, SplPathTweakerInterface& tweaker)
:	_tweaker(tweaker)
,	_key(info.get_key())
,	_path(info.get_pathname())
,	_chn(info.get_chn_info())
{
}

// A retry starts again from the request's own path.
void SampleLoadObj::do_change_loading_info(basic::BkgLoadObjInfoInterface& info)
{
	auto const* spl_info_ptr = dynamic_cast<dsp::SplLoadObjInfo const*>(&info);
	if (spl_info_ptr != nullptr)
	{
		_path = spl_info_ptr->get_pathname();
		_chn = spl_info_ptr->get_chn_info();
	}
}

void SampleLoadObj::do_load()
{
	_state = State_LOADING;
	_profile_read_flag = false;
	// The loader's pass runs on the plug-in's timer: nothing may escape it.
	try
	{
		_load_result = load_from_file();
	}
	catch (std::bad_alloc const&)
	{
		_load_result = Err_NO_MEMORY;
		BRN_ZLOG(brn::zlog::Debugger::Level_WARNING, "SampleLoadObj::do_load the sample file %1% is refused: there is no memory for it.", _path.c_str());
	}
	if (_load_result == 0)
	{
		if (! _profile_read_flag)
		{
			_level_profile.compute(_data.use_sample_data(), _sample_freq);
		}
		_state = State_AVAILABLE;
	}
	else
	{
		_state = State_FAILED;
	}
}

// Each refusal is logged once, with the file that told most: the one asked
// for, or the first one found in its stead.
int SampleLoadObj::load_from_file()
{
	const std::string asked_path = _path;
	std::string refused_path;
	char const* refusal_0 = nullptr;
	int attempt = 0;
	SampleLoader loader;
	loader.set_info(_path.c_str(), _chn);
	while (! loader.is_opened_correctly())
	{
		if (refusal_0 == nullptr && loader.get_refusal() != nullptr)
		{
			refusal_0 = loader.get_refusal();
			refused_path = _path;
		}
		const bool found = _tweaker.tweak_path(_path, attempt);
		++attempt;
		loader.close_file();
		if (! found)
		{
			if (refusal_0 == nullptr)
			{
				BRN_ZLOG(brn::zlog::Debugger::Level_WARNING, "SampleLoadObj::load_from_file the sample file %1% is refused: it is found neither there nor in the sample folders.", asked_path.c_str());
			}
			else
			{
				BRN_ZLOG(brn::zlog::Debugger::Level_WARNING, "SampleLoadObj::load_from_file the sample file %1% is refused: %2%.", refused_path.c_str(), refusal_0);
			}
			return Err_NOT_FOUND;
		}
		loader.set_info(_path.c_str(), _chn);
	}

	_sample_freq = float(loader.get_info().samplerate);
	_data.init(long(loader.get_len()));
	_shipped_flag = (read_shipped_levels(loader) == 0);
	if (_shipped_flag)
	{
		loader.close_file();
		return 0;
	}
	dsp::SampleMipMapper<SplSampleData> mapper;
	const int ret = mapper.build_mipmaps(_data.use_sample_data(), loader);
	loader.close_file();
	if (ret != 0)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_WARNING, "SampleLoadObj::load_from_file the sample file %1% is refused: its sound cannot be read whole (code %2%).", _path.c_str(), ret);
	}
	return ret;
}

// The plug-in's own samples come with their levels, made when it was built
// by this very loader and builder: read, they are the same to the bit. They
// serve only the file they were made from, whatever its name; anything else
// (another file, a damaged one) builds its levels as always.
int SampleLoadObj::read_shipped_levels(SampleLoader const& loader)
{
	if (_mip_dir.empty())
	{
		return dsp::SplMipFile::Err_OPEN;
	}
	std::string const src_path = sys::FileOp::conv_path_port_to_sys(_path);
	std::string const name = src_path.substr(src_path.find_last_of('/') + 1);
	dsp::SplMipFileReader reader;
	int ret = reader.open((_mip_dir + "/" + name + dsp::SplMipFile::EXTENSION).c_str());
	if (ret != 0)
	{
		return ret;
	}
	dsp::SplMipFile::Header const& hdr = reader.get_header();
	if (   int64_t(hdr._nbr_frames) != loader.get_len() || int(hdr._nbr_chn) != loader.get_nbr_chn()
	    || int64_t(hdr._sample_rate) != int64_t(loader.get_info().samplerate))
	{
		return dsp::SplMipFile::Err_SOURCE;
	}
	ret = reader.check_source(src_path.c_str());
	if (ret != 0)
	{
		return ret;
	}
	// The channel the loader keeps.
	int const chn = std::max(0, std::min(loader.get_nbr_chn() - 1, _chn));
	ret = reader.read_channel(chn, _data.use_sample_data());
	// The sums kept beside the levels are those of the very levels read.
	_profile_read_flag = (ret == 0 && _level_profile.read_sums(reader, chn, _sample_freq) == 0);
	return ret;
}
