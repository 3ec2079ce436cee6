/*
 * Turns a normalized value into one of ten integer steps, and a step into a printed name or a
 * shape with a sign. Printing goes through conv_val_to_wf, whose clamp keeps the name index within
 * 0..9.  The shape lookup does its own range test instead.
 */
#include "mppi/modulation/ParamLfoWf.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "dsp/Lfo.h"
#include "dsp/LfoModule.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

const int ParamLfoWf::WF_TYPE[NBR_WF] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };

double ParamLfoWf::denormalize_val(float norm) const
{
	const float x = 9.0f * norm;
	// Halves round up: a norm of 0.5 gives 4.5, then floor(5.0) = 5.
	return std::floor(double(x) + 0.5);
}

int ParamLfoWf::conv_val_to_wf(double val)
{
	const int index = std::clamp(basic::round_int(val), 0, NBR_WF - 1);
	return WF_TYPE[index];
}

ParamLfoWf::Shape ParamLfoWf::get_shape(int wf)
{
	// The falling ramp and half cosine are the rising shapes negated.
	static constexpr Shape shape_arr[NBR_WF] =
	{
		{ dsp::LfoModule::TYPE_SIN, 1 },
		{ dsp::LfoModule::TYPE_TRIANGLE, 1 },
		{ dsp::LfoModule::TYPE_SQUARE, 1 },
		{ dsp::LfoModule::TYPE_SAW, 1 },
		{ dsp::LfoModule::TYPE_HALF_COS, 1 },
		{ dsp::LfoModule::TYPE_SAW, -1 },
		{ dsp::LfoModule::TYPE_HALF_COS, -1 },
		{ dsp::LfoModule::TYPE_CHAOSIN, 1 },
		{ dsp::LfoModule::TYPE_NOISE_BROWN, 1 },
		{ dsp::LfoModule::TYPE_NOISE_RED, 1 }
	};
	return (wf >= 0 && wf < NBR_WF) ? shape_arr[wf] : shape_arr[0];
}

void ParamLfoWf::do_print_val(char* buf, long len, double val) const
{
	basic::strncpy_0(buf, dsp::Lfo::WF_TYPE_NAME_0[conv_val_to_wf(val)], len);
}

double ParamLfoWf::do_scan_val(const char* /*txt*/, bool& /*ok*/) const
{
	// ok is left as scan_val cleared it, so typed text is refused.
	return 0.0;
}

}  // namespace mppi
