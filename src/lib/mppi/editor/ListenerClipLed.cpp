#include "mppi/editor/ListenerClipLed.h"

#include "dsp/ClipDetector.h"
#include "pengui/Diode.h"

namespace mppi
{

void ListenerClipLed::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == EVENT_REFRESH)
	{
		refresh_led_state();
	}
}

void ListenerClipLed::refresh_led_state()
{
	if (_detector_ptr == nullptr)
	{
		return;
	}
	// Cleared on every tick: a clip stays lit until a tick without one.
	const bool clip_flag = _detector_ptr->is_clipping();
	_detector_ptr->clear_state();
	if (clip_flag == _shown_flag)
	{
		return;
	}
	auto* diode_ptr = dynamic_cast<pengui::Diode*>(use_ci());
	if (diode_ptr != nullptr)
	{
		diode_ptr->start_anim();
		diode_ptr->set_val_user(clip_flag ? 1.0 : 0.0, 200);
	}
	_shown_flag = clip_flag;
}

}  // namespace mppi
