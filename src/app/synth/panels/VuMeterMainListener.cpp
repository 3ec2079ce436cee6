#include "synth/panels/VuMeterMainListener.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/panels/vu_meter_fnc.h"

#include <bit>
#include <cstdint>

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
	JxvMeterSnapshot snap;
	_dsp_ptr->read_meters(snap);
	float const peak = snap._peak_out_arr[_index_chn];
	pengui::ControlInterface* const ctrl_ptr = use_ci();
	// The peak of the last tick again, for the same needle: the same
	// position, already shown or within the threshold (a silent output's
	// needles rest so).
	std::uint32_t const peak_bits = std::bit_cast<std::uint32_t>(peak);
	if (peak_bits == _seen_peak_bits && ctrl_ptr == _seen_ctrl_ptr && ctrl_ptr != nullptr)
	{
		return;
	}
	vu_meter_fnc::move_if_beyond(ctrl_ptr, vu_meter_fnc::compute_pos_output(peak), _last_pos, _threshold);
	_seen_peak_bits = peak_bits;
	_seen_ctrl_ptr = ctrl_ptr;
}

void VuMeterMainListener::set_precision(float precision)
{
	_threshold = vu_meter_fnc::compute_threshold(precision);
	_seen_ctrl_ptr = nullptr;
}
