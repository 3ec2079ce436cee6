#pragma once

#include "mppi/params/NormalizedParamInterface.h"

#include <bit>
#include <cstdint>

// A description's plain value of the last normalized value asked, kept for
// the next ask: a parameter moved by its LFO or envelope converts the same
// base at every tick, and the conversion may cost an exponential. The
// description's mapping is taken as fixed until forget.
//
// Audio thread only.
class DenormMemo
{
public:
	// use_param() gives the description; it is asked only for a new value.
	template <class F>
	double get(float norm, F use_param)
	{
		if (! _valid_flag || std::bit_cast<uint32_t>(norm) != std::bit_cast<uint32_t>(_norm))
		{
			mppi::NormalizedParamInterface const& param = use_param();
			_val = param.denormalize_val(norm);
			_norm = norm;
			_valid_flag = true;
		}
		return _val;
	}
	void forget() { _valid_flag = false; }

private:
	double _val = 0.0;
	float _norm = 0.0f;
	bool _valid_flag = false;
};
