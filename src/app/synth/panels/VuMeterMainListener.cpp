#include "synth/panels/VuMeterMainListener.h"

#include "synth/effects/Effect.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/panels/vu_meter_fnc.h"

void VuMeterMainListener::send_custom_event(long /*code*/, void* /*data_ptr*/)
{
	refresh_val();
}

void VuMeterMainListener::refresh_val()
{
	if (_dsp_ptr == nullptr || _index_chn < 0 || _index_chn > 1)
	{
		return;
	}
	float const peak = _dsp_ptr->use_effect().get_peak_out_val(_index_chn);
	vu_meter_fnc::move_if_beyond(use_ci(), vu_meter_fnc::compute_pos_output(peak), _last_pos, _threshold);
}

void VuMeterMainListener::set_precision(float precision)
{
	_threshold = vu_meter_fnc::compute_threshold(precision);
}
