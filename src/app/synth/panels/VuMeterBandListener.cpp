/*
 * Takes a meter snapshot on each tick, picks one band's level and converts it to a position. The
 * last position and the threshold go along to move_if_beyond.
 */
#include "synth/panels/VuMeterBandListener.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/panels/vu_meter_fnc.h"

void VuMeterBandListener::send_custom_event(long /*code*/, void* /*data_ptr*/)
{
	refresh_val();
}

void VuMeterBandListener::refresh_val()
{
	// The band must be checked before it indexes the snapshot's arrays.
	if (_dsp_ptr == nullptr || _index_band < 0 || _index_band >= JxvMeterSnapshot::NBR_BANDS)
	{
		return;
	}
	JxvMeterSnapshot snap;
	_dsp_ptr->read_meters(snap);
	// A type other than Type_OUTPUT reads the input.
	float const level = (_type == Type_OUTPUT) ? snap._band_out_arr[_index_band] : snap._band_in_arr[_index_band];
	vu_meter_fnc::move_if_beyond(use_ci(), vu_meter_fnc::compute_pos_band(level), _last_pos, _threshold);
}

void VuMeterBandListener::set_precision(float precision)
{
	_threshold = vu_meter_fnc::compute_threshold(precision);
}
