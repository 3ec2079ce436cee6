/*
 * Adds a temporary offset to a steadily running sine phase. do_tick() counts down a wait, lets
 * start_event() draw the kind, length and direction of an event, then turns the event position
 * into the offset that do_get_val() adds to the phase. When the event ends, the offset is cleared
 * and the wait begins again.
 */
#include "dsp/LfoOscChaosin.h"

#include "basic/round_int.h"
#include "dsp/LfoOscSin.h"
#include "dsp/fast_exp2.h"
#include "dsp/lfo_noise.h"

#include <algorithm>

namespace dsp
{

// Seeded with its own address, so shapes in different storage give different
// sequences.
LfoOscChaosin::LfoOscChaosin()
: _rnd_state(int64_t(reinterpret_cast<intptr_t>(&_rnd_state)))
{
}

LfoOscChaosin::LfoOscChaosin(int64_t seed)
: _rnd_state(seed & 0x7FFFFFFF)
{
}

void LfoOscChaosin::do_set_sample_freq(float fs)
{
	if (is_positive(fs))
	{
		_sample_freq = fs;
		update_period();
	}
}

void LfoOscChaosin::do_set_period(float per)
{
	if (is_positive(per))
	{
		_period = per;
		update_period();
	}
}

void LfoOscChaosin::do_set_phase(double phase)
{
	_phase = phase;
}

void LfoOscChaosin::do_set_variation(int /*index*/, float /*val*/)
{
}

bool LfoOscChaosin::do_is_using_variation(int /*index*/) const
{
	return false;
}

void LfoOscChaosin::do_tick(long nbr_spl)
{
	advance_phase(_phase, _step, nbr_spl);

	long done = 0;
	// Ends when the block is used up or an event starts. With 10 samples of wait left in a block
	// of 64, the event starts with done still 0 and advances by all 64.
	while (! _evt_active_flag && done < nbr_spl)
	{
		const int64_t len = std::min<int64_t>(_wait_len - _wait_pos, nbr_spl - done);
		_wait_pos += len;
		if (_wait_pos < _wait_len)
		{
			done += long(len);
		}
		else
		{
			// The samples of this segment count toward the event as well.
			start_event();
		}
	}

	_evt_pos += float(nbr_spl - done) * _evt_step;
	// Clearing the offset makes no jump in the sine: a bump is back at 0 when the position reaches
	// 1, and a turn is at one whole cycle.
	if (_evt_pos > 1)
	{
		_evt_active_flag = false;
		_wait_pos = 0;
		_evt_step = 0;
		_evt_pos = 0;
		_phase_offset = 0;
	}
	if (_evt_active_flag)
	{
		const float e = _evt_pos;
		if (_evt_kind == EVENT_BUMP)
		{
			const float b = 1 - e * e;
			_phase_offset = b * b * _bump_amp;
		}
		else
		{
			_phase_offset = (3 - e * e) * (e * 0.25f) + 0.5f;
		}
		if (_reverse_flag != 0)
		{
			_phase_offset = -_phase_offset;
		}
	}
}

float LfoOscChaosin::do_get_val() const
{
	// The offset goes down to -1, so adding 1 keeps q from being negative; the sum can reach
	// almost 3, hence a loop and not a single wrap.
	double q = double(1 + _phase_offset) + _phase;
	while (q >= 1)
	{
		q -= 1;
	}
	return LfoOscSin::sin_poly(q);
}

double LfoOscChaosin::do_get_phase() const
{
	return _phase;
}

void LfoOscChaosin::do_clear_buffers()
{
	_evt_active_flag = false;
	_evt_step = 0;
	_evt_pos = 0;
	_phase_offset = 0;
	_wait_pos = 0;
}

// Restarts the wait but leaves a running event at its old speed. At 1 s and 44100 Hz the wait is
// 29400 samples.
void LfoOscChaosin::update_period()
{
	_step = compute_step(_period, _sample_freq);
	_wait_pos = 0;
	_wait_len = basic::round_int(_period * _sample_freq * 0.6666667f);
}

void LfoOscChaosin::start_event()
{
	_wait_pos = 0;
	_evt_active_flag = true;

	// Duration factor 0.25 to just under 4 periods.
	const float x = float(draw()) * 4.656612873077393e-10f * 4 - 2;  // 2^-31
	const float d = fast_exp2(x);
	// Of the 256 values of the low byte, 80 choose a turn. The order of the draws matters, since
	// changing it changes the result for a given seed.
	_evt_kind = ((draw() & 0xFF) <= 79) ? EVENT_TURN : EVENT_BUMP;
	_evt_pos = -1;
	// The position covers a distance of 2, from -1 to +1, in period * d seconds.
	_evt_step = 2 / (_period * _sample_freq * d);
	if (_evt_kind == EVENT_BUMP)
	{
		// Squaring favours small bumps: 0.5 becomes 0.25.
		const float a = float(draw()) * 4.656612873077393e-10f;
		_bump_amp = a * a;
	}
	// A turn shorter than one period only runs forward; other events draw their direction.
	if (d < 1 && _evt_kind == EVENT_TURN)
	{
		_reverse_flag = 0;
	}
	else
	{
		_reverse_flag = int(draw() & 1);
	}
}

uint32_t LfoOscChaosin::draw()
{
	lfo_rand_step(_rnd_state);
	return uint32_t(_rnd_state);
}

}  // namespace dsp
