/*
 * Feeds the mip-map builder from a function instead of a sound file, and logs the calls so that a
 * test can check them afterwards. restart() sets the position from which get_block() reads on and
 * advances; store_block() turns floats into the 16-bit samples of a level.
 */
#pragma once

#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadMonoData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace plx_test
{

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > SplData;
typedef dsp::SplLoadMonoData<SplData> SplStorage;
typedef dsp::SampleMipMapper<SplData> MipMapper;

// Delivers fnc(level-0 index) and stores as the engine does: x 32768, rounded,
// clipped to 16 bits. Records every call.
class FncProvider : public MipMapper::SampleProviderInterface
{
public:
	explicit FncProvider(std::function<float(long)> fnc) : _fnc(std::move(fnc)) {}

	int restart(long pos) override
	{
		++_nbr_restart;
		_restart_pos = pos;
		_pos = pos;
		return _restart_ret;
	}
	int get_block(float* buf, long nbr_spl) override
	{
		++_nbr_get_block;
		// The call is counted before this test, so a value of 2 lets two blocks through and fails
		// the third with -5; a negative value turns the failure off.
		if (_fail_at_block >= 0 && _nbr_get_block > _fail_at_block)
		{
			return -5;
		}
		for (long i = 0; i < nbr_spl; ++i)
		{
			buf[i] = _fnc(_pos + i);
		}
		_pos += nbr_spl;
		return 0;
	}
	void store_block(short* dst, float const* src, long nbr_spl) override
	{
		_stores.push_back({ dst, nbr_spl });
		for (long i = 0; i < nbr_spl; ++i)
		{
			const double v = std::floor(double(src[i]) * 32768.0 + 0.5);
			dst[i] = short(std::clamp(v, -32768.0, 32767.0));
		}
	}
	void stop() override { ++_nbr_stop; }

	struct Store { short* dst; long len; };

	std::function<float(long)> _fnc;
	long _pos = 0;
	long _restart_pos = 0;
	int _restart_ret = 0;
	long _fail_at_block = -1;
	int _nbr_restart = 0;
	long _nbr_get_block = 0;
	int _nbr_stop = 0;
	std::vector<Store> _stores;
};

// Source that repeats the given samples (the engine's cyclic provider).
inline std::function<float(long)> cyclic(std::vector<float> const& spl)
{
	return [spl](long pos)
	{
		const long len = long(spl.size());
		long i = pos % len;
		// The remainder keeps the sign of pos: with 10 samples, -1 gives -1 and becomes 9. The
		// samples must not be empty, as their number divides.
		if (i < 0)
		{
			i += len;
		}
		return spl[i];
	};
}

}  // namespace plx_test
