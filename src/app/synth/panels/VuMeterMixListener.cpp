/*
 * Each custom event, whatever its code, reads a new snapshot and lets vu_meter_fnc decide whether
 * the control moves; _last_pos carries the last shown position from one event to the next.
 */
#include "synth/panels/VuMeterMixListener.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/panels/vu_meter_fnc.h"

void VuMeterMixListener::send_custom_event(long /*code*/, void* /*data_ptr*/)
{
	refresh_val();
}

void VuMeterMixListener::refresh_val()
{
	// The bus index starts at -1, so nothing is read until both setters have run.
	if (_dsp_ptr == nullptr || _index_bus < 0 || _index_bus >= JxvMeterSnapshot::NBR_BUSES)
	{
		return;
	}
	JxvMeterSnapshot snap;
	_dsp_ptr->read_meters(snap);
	float const level = snap._bus_in_arr[_index_bus];
	vu_meter_fnc::move_if_beyond(use_ci(), vu_meter_fnc::compute_pos_band(level), _last_pos, _threshold);
}

void VuMeterMixListener::set_precision(float precision)
{
	_threshold = vu_meter_fnc::compute_threshold(precision);
}
