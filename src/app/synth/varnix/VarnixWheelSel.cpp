/*
 * Tracks held positions as bits of one word, together with the wheel capture and the wheel's
 * reference value.
 */
#include "synth/varnix/VarnixWheelSel.h"

void VarnixWheelSel::select(int pos)
{
	if (is_pos(pos))
	{
		_bits = uint16_t(_bits | (1u << pos));
		_capturing = true;
	}
}

void VarnixWheelSel::deselect(int pos)
{
	if (is_pos(pos))
	{
		_bits = uint16_t(_bits & ~(1u << pos));
	}
	// Releasing one of two held positions leaves a bit set, so the capture stays.
	if (_bits == 0)
	{
		_capturing = false;
	}
}

bool VarnixWheelSel::is_selected(int pos) const
{
	return is_pos(pos) && (_bits & (1u << pos)) != 0;
}

float VarnixWheelSel::compute_delta(float val)
{
	const float delta = val - _last_val;
	_last_val = val;
	return delta;
}

void VarnixWheelSel::clear()
{
	_bits = 0;
	_last_val = 0.0f;
	_capturing = false;
}
