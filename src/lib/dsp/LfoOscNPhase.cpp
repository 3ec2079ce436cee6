/*
 * Combines two counters advanced by do_tick(): a slow phase and a faster index whose whole part
 * selects one of N offsets. do_get_val() adds the two and reads the sine there. update_period()
 * derives both steps from the period, rate and variations, so each setter ends with it.
 */
#include "dsp/LfoOscNPhase.h"

#include "basic/round_int.h"
#include "dsp/LfoOscSin.h"
#include "dsp/fast_exp2.h"

#include <algorithm>
#include <cmath>

namespace dsp
{

LfoOscNPhase::LfoOscNPhase()
{
	update_period();
}

void LfoOscNPhase::do_set_sample_freq(float fs)
{
	if (is_positive(fs))
	{
		_sample_freq = fs;
		update_period();
	}
}

void LfoOscNPhase::do_set_period(float per)
{
	if (is_positive(per))
	{
		_period = per;
		update_period();
	}
}

void LfoOscNPhase::do_set_phase(double phase)
{
	_phase = phase;
	// The phase takes N periods to run one cycle while the index advances by the speed in each
	// period, hence the product of both.
	_idx_pos = _nbr_phases * (double(_idx_speed) * phase);
	wrap_index();
}

void LfoOscNPhase::do_set_variation(int index, float val)
{
	if (is_using_variation(index) && ! std::isnan(val))
	{
		_variation[index] = val;
		update_period();
	}
}

bool LfoOscNPhase::do_is_using_variation(int index) const
{
	// The cast turns a negative index into a large number, so one comparison rejects both sides.
	return unsigned(index) < 2;
}

void LfoOscNPhase::do_tick(long nbr_spl)
{
	advance_phase(_phase, _step, nbr_spl);
	_idx_pos += double(nbr_spl) * _idx_step;
	wrap_index();
}

float LfoOscNPhase::do_get_val() const
{
	// With N = 4, index 2.6 and phase 0.1, k is 2 and the sine is read at 0.5 + 0.1 = 0.6.
	const int k = int(std::floor(_idx_pos));
	double q = double(float(k) * _nbr_phases_inv) + _phase;
	if (q >= 1)
	{
		q -= 1;
	}
	return LfoOscSin::sin_poly(q);
}

double LfoOscNPhase::do_get_phase() const
{
	return _phase;
}

void LfoOscNPhase::do_clear_buffers()
{
}

void LfoOscNPhase::update_period()
{
	// Two to the power 8 * variation: about 1 at 0 and 256 at 1.
	_idx_speed = fast_exp2(8 * _variation[0]);
	// At least one phase, whatever the variation.
	_nbr_phases = std::max(basic::round_int(6 * _variation[1] + 2), 1);
	_nbr_phases_inv = 1.0f / float(_nbr_phases);
	const float spl_per = _period * _sample_freq;
	_step = 1.0 / (_nbr_phases * double(spl_per));
	_idx_step = double(_idx_speed) / double(spl_per);
	// A smaller N can leave the index beyond its new range.
	wrap_index();
}

// The index stays below the number of phases, so the sine's phase stays below 2
// cycles and one wrap brings it into range.
void LfoOscNPhase::wrap_index()
{
	if (_idx_pos >= _nbr_phases)
	{
		_idx_pos = std::fmod(_idx_pos, double(_nbr_phases));
	}
}

}  // namespace dsp
