#include "synth/engine/SampleLoadObj.h"

#include "synth/engine/SampleLoader.h"
#include "synth/engine/SplPathTweakerInterface.h"

#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadObjInfo.h"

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
	// The loader's pass runs on the plug-in's timer: nothing may escape it.
	try
	{
		_load_result = load_from_file();
	}
	catch (std::bad_alloc const&)
	{
		_load_result = Err_NO_MEMORY;
	}
	if (_load_result == 0)
	{
		_state = State_AVAILABLE;
	}
	else
	{
		_state = State_FAILED;
	}
}

int SampleLoadObj::load_from_file()
{
	int attempt = 0;
	SampleLoader loader;
	loader.set_info(_path.c_str(), _chn);
	while (! loader.is_opened_correctly())
	{
		const bool found = _tweaker.tweak_path(_path, attempt);
		++attempt;
		loader.close_file();
		if (! found)
		{
			return Err_NOT_FOUND;
		}
		loader.set_info(_path.c_str(), _chn);
	}

	_sample_freq = float(loader.get_info().samplerate);
	_data.init(long(loader.get_len()));
	dsp::SampleMipMapper<SplSampleData> mapper;
	const int ret = mapper.build_mipmaps(_data.use_sample_data(), loader);
	loader.close_file();
	return ret;
}
