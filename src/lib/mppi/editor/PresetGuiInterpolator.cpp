/*
 * Morphs the DSP's program towards a target by sending the host a freshly blended program on each
 * timer tick. A start captures the current sound, sends it once under the target's name and extra
 * bytes, then asks the handler for a timer. Ticks come back through send_message, and the elapsed
 * time sets the blend. init must run before a start, as the three pointers are used without a
 * test.
 */
#include "mppi/editor/PresetGuiInterpolator.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ClearTimer.h"
#include "pengui/Notify.h"
#include "pengui/SetTimer.h"
#include "sys/fnc.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mppi
{

void PresetGuiInterpolator::init(DspInterface& dsp, HostGuiInterface& host, pengui::MessageHandlerInterface& handler)
{
	_dsp_ptr = &dsp;
	_host_ptr = &host;
	_handler_ptr = &handler;
}

void PresetGuiInterpolator::start_interpolation(ProgramSlot const& target, float seconds)
{
	// An earlier morph must end first, or its timer would go on ticking over the new start and
	// target.
	stop_interpolation();
	read_dsp_program(_start);
	_target = target;
	copy_preset_data(_start, _target);
	_start.set_name(_target.get_name());
	_host_ptr->set_program(_start, PRIORITY);
	_start_time = sys::get_time_stamp();

	int id = -1;
	pengui::SetTimer request(*this, float(TIMER_PERIOD_S), id);
	if (_handler_ptr->send_message(request) != 0)
	{
		return;
	}
	_duration = seconds;
	// Stored only after the handler has answered 0; otherwise it stays at -1 and no notification
	// counts as a tick.
	_timer_id = id;
}

void PresetGuiInterpolator::stop_interpolation()
{
	if (_timer_id == -1)
	{
		return;
	}
	pengui::ClearTimer request(_timer_id);
	// Reset before the request goes out, so a tick delivered during that call no longer matches in
	// send_message.
	_timer_id = -1;
	_handler_ptr->send_message(request);
}

int PresetGuiInterpolator::send_message(pengui::MessageInterface& msg)
{
	pengui::Notify const* const notify_ptr = dynamic_cast<pengui::Notify const*>(&msg);
	if (notify_ptr != nullptr && _timer_id != -1 && notify_ptr->get_id() == _timer_id)
	{
		tick(notify_ptr->get_time_stamp());
	}
	return 0;
}

void PresetGuiInterpolator::tick(double time_stamp)
{
	const double elapsed = time_stamp - _start_time;
	double t = 1;
	// A duration near zero skips the division and leaves t at 1, so the first tick sends the
	// target.
	if (std::fabs(_duration) >= DURATION_MIN_S)
	{
		// For a 2 s morph, a tick 0.5 s after the start gives t = 0.25; a late tick is held at 1.
		t = elapsed / _duration;
		if (std::isnan(t) || t > 1)
		{
			t = 1;
		}
		else if (t < 0)
		{
			t = 0;
		}
	}
	do_interpolation(_start, _target, float(t));
	if (elapsed >= _duration)
	{
		stop_interpolation();
	}
}

void PresetGuiInterpolator::copy_preset_data(ProgramSlot& dst, ProgramSlot const& src)
{
	const long size = src.get_extra_byte_size();
	dst.set_extra_byte_size(size);
	if (size > 0)
	{
		std::memcpy(dst.use_extra_byte_buf(), src.use_extra_byte_buf(), size_t(size));
	}
}

// At t = 1 the target value itself: the last step lands exactly on it.
void PresetGuiInterpolator::do_interpolation(ProgramSlot const& from, ProgramSlot const& to, float t)
{
	ProgramSlot cur;
	// Each step begins from the DSP's present program, so parameters that are not morphable keep
	// their live values, not those captured at the start.
	read_dsp_program(cur);
	// The smallest count bounds the loop, so no index goes past the end of a shorter program.
	const int nbr = std::min({ to.get_nbr_param(), from.get_nbr_param(), cur.get_nbr_param(), _dsp_ptr->get_nbr_param() });
	for (int i = 0; i < nbr; ++i)
	{
		NormalizedParamInterface const& param = _dsp_ptr->get_param_ref(i);
		if (! param.is_morphable())
		{
			continue;
		}
		const float to_val = to.get_param(i);
		if (param.get_range_type() == NormalizedParamInterface::RangeType_CONTINUOUS && t < 1)
		{
			const float from_val = from.get_param(i);
			// From 0.2 to 0.6 at t = 0.25 this gives 0.3.
			cur.set_param(i, from_val + (to_val - from_val) * t);
		}
		else
		{
			cur.set_param(i, to_val);
		}
	}
	_host_ptr->set_program(cur, PRIORITY);
}

void PresetGuiInterpolator::read_dsp_program(ProgramSlot& prog)
{
	prog.set_name(_dsp_ptr->get_program_name());
	_dsp_ptr->get_program(prog);
}

}  // namespace mppi
