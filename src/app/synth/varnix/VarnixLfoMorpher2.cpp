/*
 * Applies a pair key's effect directly on key-down, with no selection to keep. find_group() gives
 * the pair and the key's side in it; the amount flag then decides whether the velocity becomes an
 * amount step or a period factor, and varnix_param_ops writes the result for the LFOs of the
 * group. The two flags are the only members that key events change, and the wheel is ignored.
 */
#include "synth/varnix/VarnixLfoMorpher2.h"

#include "synth/varnix/varnix_param_ops.h"

#include "mppi/host/DspInterface.h"

#include <cmath>
#include <limits>

// Keys 10 and 11 must stay out of the pairs, since do_send_key_down() tests a key for both roles.
const VarnixLfoMorpher2::KeyPair VarnixLfoMorpher2::_group_map[NBR_GROUPS] =
{
	{ 0, 2 }, { 1, 3 }, { 4, 5 }, { 6, 8 }, { 7, 9 }
};

void VarnixLfoMorpher2::add_lfo(int group, int amp_index, int per_index)
{
	if (group < 0 || group >= NBR_GROUPS)
	{
		return;
	}
	_group_arr[size_t(group)].push_back(LfoData { amp_index, per_index });
}

namespace
{

// Made at load time: a function-local one would register its destructor
// (which may allocate) on its first use, on the audio thread.
const VarnixLfoMorpher2::Group EMPTY_GROUP;

}  // namespace

VarnixLfoMorpher2::Group const& VarnixLfoMorpher2::use_group(int group) const
{
	return (group < 0 || group >= NBR_GROUPS) ? EMPTY_GROUP : _group_arr[size_t(group)];
}

bool VarnixLfoMorpher2::find_group(int key, int& group, KeyType& type)
{
	for (int pos = 0; pos < NBR_GROUPS; ++pos)
	{
		if (_group_map[pos]._first == key || _group_map[pos]._second == key)
		{
			group = pos;
			type = (_group_map[pos]._first == key) ? KeyType_FIRST : KeyType_SECOND;
			return true;
		}
	}
	return false;
}

void VarnixLfoMorpher2::modulate_lfo_amp(int group, float delta)
{
	mppi::DspInterface* dsp_ptr = use_toolkit().use_dsp();
	if (dsp_ptr != nullptr)
	{
		varnix_param_ops::move_lfo_amounts(*dsp_ptr, use_group(group), delta);
	}
}

void VarnixLfoMorpher2::modulate_lfo_frequency(int group, double factor)
{
	mppi::DspInterface* dsp_ptr = use_toolkit().use_dsp();
	if (dsp_ptr != nullptr)
	{
		varnix_param_ops::scale_lfo_periods(*dsp_ptr, use_group(group), factor);
	}
}

void VarnixLfoMorpher2::do_set_sample_freq(float) {}

void VarnixLfoMorpher2::do_tick(long) {}

void VarnixLfoMorpher2::do_send_key_down(int key, float velo)
{
	int group = -1;
	KeyType type = KeyType_FIRST;
	if (find_group(key, group, type))
	{
		if (_amount_flag)
		{
			// A velocity of 0.8 gives a step of 0.2 on the normalized value.
			const float delta = 0.25f * velo;
			modulate_lfo_amp(group, (type == KeyType_SECOND) ? delta : -delta);
		}
		else
		{
			// Soft keys by two, hard ones by four (three and six with the switch).
			const int mul = int(std::ceil(2.0f * velo));
			// At velocity 0.5, mul is ceil(1.0) = 1 and the factor 2; at 0.6 it is ceil(1.2) = 2
			// and the factor 4. At velocity 0 the factor is 0, which sends the first key's periods
			// to MIN_LFO_PER.
			const double factor = double(mul * (_three_flag ? 3 : 2));
			if (type == KeyType_FIRST)
			{
				modulate_lfo_frequency(group, factor);
			}
			else
			{
				// A zero factor's reciprocal sends the periods to their maximum.
				modulate_lfo_frequency(group, (factor > 0) ? 1.0 / factor : std::numeric_limits<double>::infinity());
			}
		}
	}
	if (key == KEY_AMOUNT)
	{
		_amount_flag = true;
	}
	else if (key == KEY_SWITCH)
	{
		_three_flag = true;
	}
}

void VarnixLfoMorpher2::do_send_key_up(int key, float)
{
	// Releasing a pair key undoes nothing; its change stays.
	if (key == KEY_AMOUNT)
	{
		_amount_flag = false;
	}
	else if (key == KEY_SWITCH)
	{
		_three_flag = false;
	}
}

void VarnixLfoMorpher2::do_send_modifier(float) {}

void VarnixLfoMorpher2::do_reset()
{
	_amount_flag = false;
	_three_flag = false;
}

void VarnixLfoMorpher2::do_activate(bool flag)
{
	if (!flag)
	{
		do_reset();
	}
}

void VarnixLfoMorpher2::do_init() {}

void VarnixLfoMorpher2::do_restore() {}
