#include "mppi/varnix/VarnixMutatePart.h"

#include "mppi/host/DspInterface.h"
#include "mppi/varnix/PMorpherCmdInterface.h"
#include "mppi/host/PresetConsistencyInterface.h"
#include "mppi/varnix/PresetMutatorInterface.h"
#include "mppi/varnix/VarnixZoneInterface.h"
#include "mppi/varnix/varn_morph_time.h"

#include <algorithm>

namespace mppi
{

VarnixMutatePart::VarnixMutatePart(int nbr_param)
{
	_src_prog.set_nbr_param(nbr_param);
	_dst_prog.set_nbr_param(nbr_param);
	_kept_src_prog.set_nbr_param(nbr_param);
	_zone.set_nbr_elt(nbr_param);
}

void VarnixMutatePart::set_zone_selector(VarnixZoneInterface& zone_sel)
{
	_zone_sel_ptr = &zone_sel;
	_zone_key = -1;  // the cached part may be another selector's
}

void VarnixMutatePart::get_mutate_source_from_dsp()
{
	capture_source();
	_dst_prog = _src_prog;
	_reset_flag = false;
}

void VarnixMutatePart::capture_source()
{
	DspInterface* dsp_ptr = use_toolkit().use_dsp();
	if (dsp_ptr != nullptr)
	{
		dsp_ptr->get_program_parameters(_src_prog);
	}
}

void VarnixMutatePart::part_mutation(int key, float amount)
{
	finish_mutation();
	update_zone(key);
	PresetMutatorInterface* mutator_ptr = use_toolkit().use_mutator();
	if (mutator_ptr != nullptr)
	{
		for (_zone.start(); _zone.end(); _zone.next())
		{
			mutator_ptr->mutate(_dst_prog, _src_prog, amount, int(_zone.get_cur_pos()), 1);
		}
	}
	if (_checker_ptr != nullptr)
	{
		_checker_ptr->check_preset_from(_dst_prog, _src_prog);
	}
}

void VarnixMutatePart::part_demutation(int key)
{
	finish_mutation();
	update_zone(key);
	const long nbr_param = std::min(_src_prog.get_nbr_param(), _dst_prog.get_nbr_param());
	for (_zone.start(); _zone.end(); _zone.next())
	{
		const long index = _zone.get_cur_pos();
		if (index < nbr_param)
		{
			_dst_prog.set_param(int(index), _src_prog.get_param(int(index)));
		}
	}
}

void VarnixMutatePart::do_set_sample_freq(float) {}

void VarnixMutatePart::do_tick(long nbr_spl)
{
	// A slice per tick of the grid: the extra ticks at events, which cover
	// no samples, would put two in one small host block.
	if (nbr_spl > 0 && is_mutation_pending())
	{
		advance_mutation();
	}
}

void VarnixMutatePart::advance_mutation()
{
	if (_mut_state == MutState_MUTATE)
	{
		PresetMutatorInterface* mutator_ptr = use_toolkit().use_mutator();
		for (int n = 0; n < MUT_SLICE && _zone.end(); ++n, _zone.next())
		{
			if (mutator_ptr != nullptr)
			{
				mutator_ptr->mutate(_dst_prog, use_mut_source(), PART_AMOUNT, int(_zone.get_cur_pos()), 1);
			}
		}
		if (! _zone.end())
		{
			_mut_state = MutState_CHECK;
		}
		return;
	}
	_mut_state = MutState_IDLE;
	if (_checker_ptr != nullptr)
	{
		_checker_ptr->check_preset_from(_dst_prog, use_mut_source());
	}
	// A part that another key followed is done once checked: the next part
	// builds on it from the next tick.
	if (_nbr_queued > 0)
	{
		begin_queued();
		return;
	}
	_split_flag = false;
	_kept_src_flag = false;
	if (_morph_due_flag)
	{
		start_morph(_dst_prog, _mut_time_s);
	}
	_morph_due_flag = true;
}

void VarnixMutatePart::begin_queued()
{
	const int key = _queued_key_arr[0];
	std::copy(_queued_key_arr.begin() + 1, _queued_key_arr.begin() + _nbr_queued, _queued_key_arr.begin());
	--_nbr_queued;
	if (_split_flag && _nbr_queued_old > 0)
	{
		--_nbr_queued_old;
	}
	else if (_split_flag)
	{
		// The first key after the capture or the source key.
		_split_flag = false;
		_kept_src_flag = false;
		if (_reset_flag)
		{
			_dst_prog = _src_prog;
			_reset_flag = false;
		}
	}
	begin_part(key);
}

void VarnixMutatePart::begin_part(int key)
{
	update_zone(key);
	_zone.start();
	_mut_state = _zone.end() ? MutState_MUTATE : MutState_CHECK;
}

void VarnixMutatePart::finish_mutation()
{
	while (is_mutation_pending())
	{
		advance_mutation();
	}
}

void VarnixMutatePart::do_send_key_down(int key, float velo)
{
	// Both start over from the source, after the pending parts, which keep
	// the source they started from. Only one such key is kept apart: a
	// second one meanwhile finishes them first.
	if ((key == KEY_CAPTURE || key == KEY_SOURCE) && is_mutation_pending())
	{
		if (_split_flag)
		{
			finish_mutation();
		}
		else
		{
			_split_flag = true;
			_nbr_queued_old = _nbr_queued;
			if (key == KEY_CAPTURE)
			{
				_kept_src_prog = _src_prog;
				_kept_src_flag = true;
			}
		}
	}
	const float time_s = compute_varn_morph_time(do_get_max_morph_time(), do_get_sensibility(), velo);
	if (key == KEY_REMORPH)
	{
		if (is_mutation_pending())
		{
			_mut_time_s = time_s;
			_morph_due_flag = true;
		}
		else
		{
			start_morph(_dst_prog, time_s);
		}
	}
	else if (key == KEY_CAPTURE)
	{
		capture_source();
		_reset_flag = true;
	}
	else if (key == KEY_SOURCE)
	{
		start_morph(_src_prog, time_s);
		_reset_flag = true;
		// The pending parts go on without a morph of their own.
		_morph_due_flag = ! is_mutation_pending();
	}
	else if (key >= 0 && key < NBR_KEYS)
	{
		if (is_mutation_pending())
		{
			// The oldest waiting parts go at once when the queue is full.
			while (_nbr_queued == MAX_QUEUED)
			{
				advance_mutation();
			}
			_queued_key_arr[size_t(_nbr_queued)] = key;
			++_nbr_queued;
			_morph_due_flag = true;
		}
		else
		{
			if (_reset_flag)
			{
				_dst_prog = _src_prog;
				_reset_flag = false;
			}
			// As part_mutation(), spread over the next ticks.
			begin_part(key);
		}
		_mut_time_s = time_s;
	}
}

void VarnixMutatePart::do_send_key_up(int, float) {}

void VarnixMutatePart::do_send_modifier(float) {}

void VarnixMutatePart::do_reset() {}

void VarnixMutatePart::do_activate(bool flag)
{
	finish_mutation();
	if (flag)
	{
		get_mutate_source_from_dsp();
	}
}

void VarnixMutatePart::do_init()
{
	_mut_state = MutState_IDLE;
	_nbr_queued = 0;
	_split_flag = false;
	_nbr_queued_old = 0;
	_kept_src_flag = false;
	_morph_due_flag = true;
	DspInterface* dsp_ptr = use_toolkit().use_dsp();
	if (dsp_ptr != nullptr)
	{
		const int nbr_param = std::max(dsp_ptr->get_nbr_param(), _src_prog.get_nbr_param());
		_src_prog.reserve_nbr_param(nbr_param);
		_dst_prog.reserve_nbr_param(nbr_param);
		_kept_src_prog.reserve_nbr_param(nbr_param);
	}
}

void VarnixMutatePart::do_restore()
{
	_mut_state = MutState_IDLE;
	_nbr_queued = 0;
	_split_flag = false;
	_nbr_queued_old = 0;
	_kept_src_flag = false;
	_morph_due_flag = true;
	_checker_ptr = nullptr;
	_zone_sel_ptr = nullptr;
	_zone.deactivate_all();
	_zone_key = -1;
}

void VarnixMutatePart::update_zone(int key)
{
	if (key == _zone_key || _zone_sel_ptr == nullptr)
	{
		return;
	}
	_zone_sel_ptr->get_zone(key, _zone);
	_zone_key = key;
}

void VarnixMutatePart::start_morph(ProgramSlot const& prog, float time_s) const
{
	PMorpherCmdInterface* morpher_ptr = use_toolkit().use_morpher();
	if (morpher_ptr != nullptr)
	{
		morpher_ptr->do_start(prog, time_s);
	}
}

}  // namespace mppi
