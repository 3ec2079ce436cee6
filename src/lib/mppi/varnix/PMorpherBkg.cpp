/*
 * Tells the host about parameter values that a morph changes on the plug-in side. do_process first
 * drains the message queue into a state; while a morph runs, it then compares each parameter with
 * the value last held in _reported and sends those that differ.
 */
#include "mppi/varnix/PMorpherBkg.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/params/NormalizedParamInterface.h"

#include <algorithm>

namespace mppi
{

void PMorpherBkg::init()
{
	if (_dsp_ptr != nullptr)
	{
		_reported.set_nbr_param(_dsp_ptr->get_nbr_param());
	}
	// Makes the next pass load the current values, so that a later morph is compared with them.
	_refresh_flag = true;
}

void PMorpherBkg::restore()
{
	_state = State_IDLE;
	_dsp_ptr = nullptr;
	_refresh_flag = false;
}

void PMorpherBkg::send_message(PMorpherBkgMsg msg)
{
	_port._queue.push(msg);
}

void PMorpherBkg::do_process()
{
	read_queue();
	refresh_host();
}

bool PMorpherBkg::do_is_idle() const
{
	// A queued message or a pending refresh counts as work even in the idle state.
	return _state == State_IDLE && ! _refresh_flag && _port._queue.is_empty();
}

void PMorpherBkg::read_queue()
{
	PMorpherBkgMsg msg = PMorpherBkgMsg_START;
	bool got_flag = false;
	// Only the last message counts: a START and an END queued between two passes lead straight to
	// the ending state.
	while (_port._queue.pop(msg))
	{
		got_flag = true;
	}
	if (!got_flag)
	{
		return;
	}
	if (msg == PMorpherBkgMsg_START)
	{
		_state = State_MORPHING;
	}
	else if (msg == PMorpherBkgMsg_END)
	{
		_state = State_ENDING;
		_refresh_flag = true;
	}
}

void PMorpherBkg::refresh_internal()
{
	if (_dsp_ptr == nullptr)
	{
		return;
	}
	// The count was set by init; a DSP part grown since then is read only
	// up to it.
	const int nbr_param = std::min(_reported.get_nbr_param(), _dsp_ptr->get_nbr_param());
	for (int i = 0; i < nbr_param; ++i)
	{
		_reported.set_param(i, _dsp_ptr->get_param_ref(i).get_norm_val());
	}
}

void PMorpherBkg::refresh_host()
{
	if (_dsp_ptr == nullptr)
	{
		return;
	}
	const int state = _state;
	if (_refresh_flag)
	{
		_refresh_flag = false;
		refresh_internal();
	}
	HostDspInterface* host_ptr = _dsp_ptr->get_host();
	if (state != State_IDLE && host_ptr != nullptr)
	{
		const int nbr_param = std::min(_reported.get_nbr_param(), _dsp_ptr->get_nbr_param());
		for (int i = 0; i < nbr_param; ++i)
		{
			const float val = _dsp_ptr->get_param_ref(i).get_norm_val();
			// The negated equality makes a NaN count as different.
			if (!(val == _reported.get_param(i)))
			{
				host_ptr->set_param_host_only(i, val, REPORT_PRIORITY);
				_reported.set_param(i, val);
			}
		}
	}
	if (_state == State_ENDING)
	{
		_state = State_IDLE;
	}
}

}  // namespace mppi
