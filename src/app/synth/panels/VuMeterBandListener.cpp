#include "synth/panels/VuMeterBandListener.h"

#include "synth/effects/Effect.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/panels/vu_meter_fnc.h"

void VuMeterBandListener::send_custom_event(long /*code*/, void* /*data_ptr*/)
{
	refresh_val();
}

void VuMeterBandListener::refresh_val()
{
	if (_dsp_ptr == nullptr || _index_band < 0 || _index_band >= Effect::NBR_BANDS)
	{
		return;
	}
	BandStage const& band = _dsp_ptr->use_effect().use_band(_index_band);
	float const level = (_type == Type_OUTPUT) ? band.get_rms_val_output() : band.get_rms_val_input();
	vu_meter_fnc::move_if_beyond(use_ci(), vu_meter_fnc::compute_pos_band(level), _last_pos, _threshold);
}

void VuMeterBandListener::set_precision(float precision)
{
	_threshold = vu_meter_fnc::compute_threshold(precision);
}
