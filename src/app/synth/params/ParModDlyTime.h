#pragma once

#include "jx_lib/ParamVoiceDlyTime.h"

class FullJxvParamBase;

// The band delay time scaled by (1 + s), in beats limited to 0..4. Needs no
// range of its own: the delay law is fixed.
class ParModDlyTime
{
public:
	void init(FullJxvParamBase& /*owner*/, mppi::NormalizedParamInterface const& /*param*/, double /*val_min*/, double /*val_max*/) {}

	double compute(float norm, float mod_sum) const
	{
		const double v = jx_lib::ParamVoiceDlyTime::conv_n_to_d(norm) * (1 + double(mod_sum));
		const double top = jx_lib::ParamVoiceDlyTime::MAX_BEATS;
		return (v > top) ? top : (v < 0) ? 0.0 : v;
	}
};
