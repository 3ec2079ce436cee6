/*
 * Keeps the phase and its step for the derived shapes, which turn the phase into a value. The step
 * is recomputed whenever the period or the rate changes.
 */
#include "dsp/LfoOscPhaseBase.h"

namespace dsp
{

void LfoOscPhaseBase::do_set_sample_freq(float fs)
{
	// A rejected value leaves both the setting and the step as they were.
	if (is_positive(fs))
	{
		_sample_freq = fs;
		_step = compute_step(_period, _sample_freq);
	}
}

void LfoOscPhaseBase::do_set_period(float per)
{
	if (is_positive(per))
	{
		_period = per;
		_step = compute_step(_period, _sample_freq);
	}
}

void LfoOscPhaseBase::do_set_phase(double phase)
{
	// Stored without wrapping, so the caller must pass a value from 0 to below 1.
	_phase = phase;
}

void LfoOscPhaseBase::do_set_variation(int /*index*/, float /*val*/)
{
}

bool LfoOscPhaseBase::do_is_using_variation(int /*index*/) const
{
	return false;
}

void LfoOscPhaseBase::do_tick(long nbr_spl)
{
	advance_phase(_phase, _step, nbr_spl);
}

double LfoOscPhaseBase::do_get_phase() const
{
	return _phase;
}

void LfoOscPhaseBase::do_clear_buffers()
{
}

}  // namespace dsp
