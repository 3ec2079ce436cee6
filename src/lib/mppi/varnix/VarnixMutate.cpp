#include "mppi/varnix/VarnixMutate.h"

#include "mppi/host/DspInterface.h"
#include "mppi/varnix/PMorpherCmdInterface.h"
#include "mppi/host/PresetConsistencyInterface.h"
#include "mppi/varnix/PresetMutatorInterface.h"
#include "mppi/varnix/varn_morph_time.h"

#include <algorithm>

namespace mppi
{

VarnixMutate::VarnixMutate(int nbr_param)
{
	_src_prog.set_nbr_param(nbr_param);
	_dst_prog.set_nbr_param(nbr_param);
	_kept_src_prog.set_nbr_param(nbr_param);
}

void VarnixMutate::get_mutate_source_from_dsp()
{
	capture_source();
	_dst_prog = _src_prog;
}

void VarnixMutate::capture_source()
{
	DspInterface* dsp_ptr = use_toolkit().use_dsp();
	if (dsp_ptr != nullptr)
	{
		dsp_ptr->get_program_parameters(_src_prog);
	}
}

void VarnixMutate::randomize_preset(ProgramSlot& dst, ProgramSlot const& src, float amount)
{
	// Every slot holds a rule in the synthesizer; the copy makes a result
	// start from the source even where one does not.
	if (&dst != &src)
	{
		dst = src;
	}
	PresetMutatorInterface* mutator_ptr = use_toolkit().use_mutator();
	if (mutator_ptr != nullptr)
	{
		mutator_ptr->mutate(dst, src, amount);
	}
	if (_checker_ptr != nullptr)
	{
		_checker_ptr->check_preset_from(dst, src);
	}
}

void VarnixMutate::do_set_sample_freq(float) {}

void VarnixMutate::do_tick(long nbr_spl)
{
	// The morpher ticks after the algorithms: the stop comes one tick later.
	if (_stop_countdown > 0 && --_stop_countdown == 0)
	{
		stop_morph();
	}
	// A slice per tick of the grid: the extra ticks at events, which cover
	// no samples, would put two in one small host block.
	if (nbr_spl > 0 && is_mutation_pending())
	{
		advance_mutation();
	}
}

void VarnixMutate::advance_mutation()
{
	const int nbr_param = _src_prog.get_nbr_param();
	// A mutation that another key followed is done once its rules have
	// drawn: the next one takes the same tick.
	if (_mut_pos >= nbr_param && _nbr_queued > 0)
	{
		begin_queued();
	}
	if (_mut_pos < nbr_param)
	{
		PresetMutatorInterface* mutator_ptr = use_toolkit().use_mutator();
		if (mutator_ptr != nullptr)
		{
			mutator_ptr->mutate(_dst_prog, use_mut_source(), _mut_amount, _mut_pos, MUT_SLICE);
		}
		_mut_pos = std::min(_mut_pos + MUT_SLICE, nbr_param);
		// The last slice's tick checks too, unless a key waits: the tick of
		// the morph's start, which costs most, then only starts it.
		if (_mut_pos == nbr_param && _nbr_queued == 0)
		{
			check_mutation();
		}
		return;
	}
	if (_mut_pos == nbr_param)
	{
		check_mutation();
	}
	_mut_pos = -1;
	_kept_src_flag = false;
	_nbr_queued_kept = 0;
	if (_morph_due_flag)
	{
		start_morph(_dst_prog, _mut_time_s);
		// The morpher takes its first step at this tick, after the algorithms.
		if (_released_flag)
		{
			_stop_countdown = 1;
		}
	}
	_morph_due_flag = false;
	_released_flag = false;
}

void VarnixMutate::check_mutation()
{
	if (_checker_ptr != nullptr)
	{
		_checker_ptr->check_preset_from(_dst_prog, use_mut_source());
	}
	_mut_pos = _src_prog.get_nbr_param() + 1;
}

void VarnixMutate::finish_mutation()
{
	while (is_mutation_pending())
	{
		advance_mutation();
	}
}

void VarnixMutate::begin_queued()
{
	_mut_amount = _queued_amount_arr[0];
	std::copy(_queued_amount_arr.begin() + 1, _queued_amount_arr.begin() + _nbr_queued, _queued_amount_arr.begin());
	--_nbr_queued;
	// The first key after a capture draws from the new source.
	if (_nbr_queued_kept > 0)
	{
		--_nbr_queued_kept;
	}
	else
	{
		_kept_src_flag = false;
	}
	_dst_prog = use_mut_source();
	_mut_pos = 0;
}

void VarnixMutate::queue_mutation(float amount)
{
	if (_nbr_queued == MAX_QUEUED)
	{
		// The pending mutation's rules draw at once, which makes room.
		const int nbr_param = _src_prog.get_nbr_param();
		PresetMutatorInterface* mutator_ptr = use_toolkit().use_mutator();
		if (mutator_ptr != nullptr && _mut_pos < nbr_param)
		{
			mutator_ptr->mutate(_dst_prog, use_mut_source(), _mut_amount, _mut_pos, nbr_param - _mut_pos);
		}
		begin_queued();
	}
	_queued_amount_arr[size_t(_nbr_queued)] = amount;
	++_nbr_queued;
}

void VarnixMutate::do_send_key_down(int key, float velo)
{
	// The pending rules keep drawing from the source they started on. Only
	// one is kept: a second capture meanwhile finishes them first.
	if (key == KEY_CAPTURE && is_mutation_pending())
	{
		if (_kept_src_flag)
		{
			finish_mutation();
		}
		else
		{
			_kept_src_prog = _src_prog;
			_kept_src_flag = true;
			_nbr_queued_kept = _nbr_queued;
		}
	}
	if (_stop_countdown > 0)
	{
		_stop_countdown = 0;
		stop_morph();
	}
	const float time_s = compute_varn_morph_time(do_get_max_morph_time(), do_get_sensibility(), velo);
	if (key == KEY_CAPTURE)
	{
		capture_source();
	}
	else if (key == KEY_SOURCE)
	{
		// A pending mutation goes on for its draws and its result, which
		// the remorph key may still morph to.
		_morph_due_flag = false;
		_released_flag = false;
		start_morph(_src_prog, time_s);
	}
	else if (key == KEY_REMORPH)
	{
		if (is_mutation_pending())
		{
			_morph_due_flag = true;
			_released_flag = false;
			_mut_time_s = time_s;
		}
		else
		{
			start_morph(_dst_prog, time_s);
		}
	}
	else if (key >= 0 && key < NBR_MUT_KEYS)
	{
		// As randomize_preset(), spread over the next ticks.
		const float amount = compute_amount(key);
		if (is_mutation_pending())
		{
			queue_mutation(amount);
		}
		else
		{
			_dst_prog = _src_prog;
			_mut_pos = 0;
			_mut_amount = amount;
		}
		_mut_time_s = time_s;
		_held_key = key;
		_morph_due_flag = true;
		_released_flag = false;
	}
}

void VarnixMutate::do_send_key_up(int key, float)
{
	if (key != _held_key || key < 0)
	{
		return;
	}
	_held_key = -1;
	// The mutation goes on at its ticks; its morph then takes one step.
	if (is_mutation_pending() && _morph_due_flag)
	{
		_released_flag = true;
		return;
	}
	stop_morph();
}

void VarnixMutate::stop_morph() const
{
	PMorpherCmdInterface* morpher_ptr = use_toolkit().use_morpher();
	if (morpher_ptr != nullptr)
	{
		morpher_ptr->do_stop();
	}
}

void VarnixMutate::do_send_modifier(float) {}

void VarnixMutate::do_reset() {}

void VarnixMutate::do_activate(bool flag)
{
	finish_mutation();
	if (_stop_countdown > 0)
	{
		_stop_countdown = 0;
		stop_morph();
	}
	if (flag)
	{
		get_mutate_source_from_dsp();
	}
	else
	{
		do_send_key_up(_held_key, 0.0f);
	}
}

void VarnixMutate::do_init()
{
	_held_key = -1;
	_mut_pos = -1;
	_nbr_queued = 0;
	_kept_src_flag = false;
	_nbr_queued_kept = 0;
	_morph_due_flag = false;
	_released_flag = false;
	_stop_countdown = 0;
	// Captures on the audio thread then stay within the reservation.
	DspInterface* dsp_ptr = use_toolkit().use_dsp();
	if (dsp_ptr != nullptr)
	{
		const int nbr_param = std::max(dsp_ptr->get_nbr_param(), _src_prog.get_nbr_param());
		_src_prog.reserve_nbr_param(nbr_param);
		_dst_prog.reserve_nbr_param(nbr_param);
		_kept_src_prog.reserve_nbr_param(nbr_param);
	}
}

void VarnixMutate::do_restore()
{
	_mut_pos = -1;
	_nbr_queued = 0;
	_kept_src_flag = false;
	_nbr_queued_kept = 0;
	_morph_due_flag = false;
	_released_flag = false;
	_stop_countdown = 0;
	_checker_ptr = nullptr;
}

void VarnixMutate::start_morph(ProgramSlot const& prog, float time_s) const
{
	PMorpherCmdInterface* morpher_ptr = use_toolkit().use_morpher();
	if (morpher_ptr != nullptr)
	{
		morpher_ptr->do_start(prog, time_s);
	}
}

}  // namespace mppi
