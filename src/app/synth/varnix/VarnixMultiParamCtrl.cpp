/*
 * Moves host parameters by wheel steps while keys are held. Key events only update the selection
 * in _sel; a wheel value becomes a step from the previous one, and modulate_param() adds that step
 * to the listed parameters of the held keys. The lists are filled by add_param_to_key() before
 * use.
 */
#include "synth/varnix/VarnixMultiParamCtrl.h"

#include "synth/varnix/varnix_param_ops.h"

#include "mppi/host/DspInterface.h"

void VarnixMultiParamCtrl::add_param_to_key(int key, int index)
{
	if (key < 0 || key >= NBR_KEYS)
	{
		return;
	}
	_key_list_arr[size_t(key)].push_back(index);
}

VarnixMultiParamCtrl::KeyList const& VarnixMultiParamCtrl::use_key_list(int key) const
{
	static const KeyList empty;
	return (key < 0 || key >= NBR_KEYS) ? empty : _key_list_arr[size_t(key)];
}

void VarnixMultiParamCtrl::modulate_param(float delta)
{
	mppi::DspInterface* dsp_ptr = use_toolkit().use_dsp();
	if (dsp_ptr == nullptr)
	{
		return;
	}
	// A parameter under two held keys moves twice, the second time from the
	// value the first write left.
	for (int key = 0; key < NBR_KEYS; ++key)
	{
		if (is_group_selected(key))
		{
			for (int index : _key_list_arr[size_t(key)])
			{
				varnix_param_ops::move_param(*dsp_ptr, index, delta);
			}
		}
	}
}

void VarnixMultiParamCtrl::do_set_sample_freq(float) {}

void VarnixMultiParamCtrl::do_tick(long) {}

void VarnixMultiParamCtrl::do_send_key_down(int key, float)
{
	select_group(key);
}

void VarnixMultiParamCtrl::do_send_key_up(int key, float)
{
	deselect_group(key);
}

void VarnixMultiParamCtrl::do_send_modifier(float val)
{
	// The wheel value is stored even with no key held, so a key pressed later starts from there.
	modulate_param(compute_delta_from_modifier(val));
}

void VarnixMultiParamCtrl::do_reset()
{
	_sel.clear();
}

void VarnixMultiParamCtrl::do_activate(bool flag)
{
	if (!flag)
	{
		do_reset();
	}
}

void VarnixMultiParamCtrl::do_init() {}

void VarnixMultiParamCtrl::do_restore() {}
