/*
 * Turns key and wheel events into writes to LFO parameters. A key-down is looked up in three
 * disjoint maps: it selects a group, scales the periods of the selected groups at once, or raises
 * the three-flag. Wheel values go through compute_delta_from_modifier(), and the resulting step
 * reaches the amounts of the selected groups. Groups are filled by add_lfo() beforehand, and a
 * period key pressed with no group held changes nothing.
 */
#include "synth/varnix/VarnixLfoMorpher1.h"

#include "synth/varnix/varnix_param_ops.h"

#include "mppi/host/DspInterface.h"

namespace
{

template <int N>
int find_in_map(const int (&map)[N], int key)
{
	for (int pos = 0; pos < N; ++pos)
	{
		if (map[pos] == key)
		{
			return pos;
		}
	}
	return -1;
}

}  // namespace

// The white keys of an octave select, the black ones act.
const int VarnixLfoMorpher1::_group_map[NBR_GROUPS] = { 0, 2, 4, 5, 7, 9, 11 };
const int VarnixLfoMorpher1::_mod_map[NBR_MODS] = { 1, 3, 8, 10 };
const int VarnixLfoMorpher1::_switch_map[NBR_SWITCHES] = { 6 };

void VarnixLfoMorpher1::add_lfo(int group, int amp_index, int per_index)
{
	if (group < 0 || group >= NBR_GROUPS)
	{
		return;
	}
	_group_arr[size_t(group)].push_back(LfoData { amp_index, per_index });
}

VarnixLfoMorpher1::Group const& VarnixLfoMorpher1::use_group(int group) const
{
	static const Group empty;
	return (group < 0 || group >= NBR_GROUPS) ? empty : _group_arr[size_t(group)];
}

int VarnixLfoMorpher1::get_note_index_in_map(MapType type, int key)
{
	switch (type)
	{
	case MapType_GROUP:
		return find_in_map(_group_map, key);
	case MapType_MOD:
		return find_in_map(_mod_map, key);
	case MapType_SWITCH:
		return find_in_map(_switch_map, key);
	}
	return -1;
}

double VarnixLfoMorpher1::compute_lfo_freq_factor(int mod_index, bool three_flag)
{
	const float base = three_flag ? 3.0f : 2.0f;
	// Indices 0 and 1 multiply, 2 and 3 divide: with base 2, index 0 gives (2 - 0) * 2 = 4 and
	// index 3 gives 1 / (2 * (3 - 1)) = 1/4.
	const float factor = (mod_index < 2)
		? float(2 - mod_index) * base
		: 1.0f / (base * float(mod_index - 1));
	return double(factor);
}

void VarnixLfoMorpher1::modulate_lfo_amp(float delta)
{
	mppi::DspInterface* dsp_ptr = use_toolkit().use_dsp();
	if (dsp_ptr == nullptr)
	{
		return;
	}
	for (int group = 0; group < NBR_GROUPS; ++group)
	{
		// An LFO listed in two selected groups is written once for each of them.
		if (is_group_selected(group))
		{
			varnix_param_ops::move_lfo_amounts(*dsp_ptr, _group_arr[size_t(group)], delta);
		}
	}
}

void VarnixLfoMorpher1::modulate_lfo_frequency(double factor)
{
	mppi::DspInterface* dsp_ptr = use_toolkit().use_dsp();
	if (dsp_ptr == nullptr)
	{
		return;
	}
	for (int group = 0; group < NBR_GROUPS; ++group)
	{
		if (is_group_selected(group))
		{
			varnix_param_ops::scale_lfo_periods(*dsp_ptr, _group_arr[size_t(group)], factor);
		}
	}
}

void VarnixLfoMorpher1::do_set_sample_freq(float) {}

void VarnixLfoMorpher1::do_tick(long) {}

void VarnixLfoMorpher1::do_send_key_down(int key, float)
{
	const int group = get_note_index_in_map(MapType_GROUP, key);
	const int mod_index = get_note_index_in_map(MapType_MOD, key);
	if (group >= 0)
	{
		select_group(group);
	}
	if (mod_index >= 0)
	{
		// The flag is read at this moment only, so the switch key must already be down; pressing
		// it later does not rescale.
		modulate_lfo_frequency(compute_lfo_freq_factor(mod_index, _three_flag));
	}
	if (get_note_index_in_map(MapType_SWITCH, key) >= 0)
	{
		_three_flag = true;
	}
}

void VarnixLfoMorpher1::do_send_key_up(int key, float)
{
	const int group = get_note_index_in_map(MapType_GROUP, key);
	if (group >= 0)
	{
		deselect_group(group);
	}
	if (get_note_index_in_map(MapType_SWITCH, key) >= 0)
	{
		_three_flag = false;
	}
}

void VarnixLfoMorpher1::do_send_modifier(float val)
{
	// The wheel reference moves even when no group is selected, so a later selection starts from
	// the last value received here.
	modulate_lfo_amp(compute_delta_from_modifier(val));
}

void VarnixLfoMorpher1::do_reset()
{
	_sel.clear();
	_three_flag = false;
}

void VarnixLfoMorpher1::do_activate(bool flag)
{
	if (!flag)
	{
		do_reset();
	}
}

void VarnixLfoMorpher1::do_init() {}

void VarnixLfoMorpher1::do_restore() {}
