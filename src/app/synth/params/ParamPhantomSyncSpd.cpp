/*
 * Computes a sync speed from the master's plain value plus MIDI, LFO and envelope inputs, each
 * scaled by an exponential curve of its amount. Each source has a Curve of its own, so the
 * exponential is worked out again only when that source's amount changes.
 */
#include "synth/params/ParamPhantomSyncSpd.h"

#include "mppi/modulation/MidiModParam.h"
#include "synth/params/FullJxvParamBase.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{

constexpr double ln_256_phantom = 5.545177444479562;
constexpr double max_speed = 4;

}  // namespace

double ParamPhantomSyncSpd::weigh(double amount, double input)
{
	if (amount < 0)
	{
		// The curve takes a magnitude: amount -1 with input 0.5 gives (256 - 1) / 255 * -0.5 =
		// -0.5.
		amount = -amount;
		input = -input;
	}
	return (std::exp(amount * ln_256_phantom) - 1) / 255 * input;
}

// weigh's steps, with its scale worked out once per amount.
double ParamPhantomSyncSpd::Curve::weigh(double amount, double input)
{
	const uint64_t bits = std::bit_cast<uint64_t>(amount);
	if (bits != _bits)
	{
		_bits = bits;
		_neg_flag = (amount < 0);
		const double a = _neg_flag ? -amount : amount;
		_scale = (std::exp(a * ln_256_phantom) - 1) / 255;
	}
	return _scale * (_neg_flag ? -input : input);
}

void ParamPhantomSyncSpd::set_master_param_post()
{
	_midi_param_ptr = dynamic_cast<mppi::MidiModParam const*>(&use_master_param());
}

double ParamPhantomSyncSpd::compute_val(float base, float lfo, float env) const
{
	double midi_term = 0;
	if (_midi_param_ptr != nullptr)
	{
		// The stored modulation carries the sensitivity: take it back out.
		const double sens = _midi_param_ptr->get_sensibility();
		// With a zero sensitivity the raw input can't be recovered, and dividing would give an
		// infinity or a NaN.
		const double raw = (sens != 0) ? get_midi_mod() / sens : 0.0;
		midi_term = _curve_arr[CurveIndex_MIDI].weigh(sens, raw);
	}
	const double mod = midi_term
		+ (_curve_arr[CurveIndex_LFO].weigh(get_lfo_amount(), lfo) + _curve_arr[CurveIndex_ENV].weigh(get_adsr_amount(), env));
	// At full amount an input of 1 adds 2 to the speed.
	const double v = 2 * mod + use_master_param().denormalize_val(base);
	return std::clamp(v, -max_speed, max_speed);
}
