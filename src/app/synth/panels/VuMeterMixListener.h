#pragma once

#include "pengui/DefaultEventListener.h"

#include <cstdint>

class JxvGuiDspInterface;

// Turns the RMS level of one synth bus at the mix stage's input into a
// meter position, on each of the meter's refresh ticks. A silent bus does
// not move a meter that has never moved. Without a DSP part or a valid bus
// the meter stays where it is.
class VuMeterMixListener : public pengui::DefaultEventListener
{
public:
	static constexpr float DEFAULT_PRECISION = 100;

	VuMeterMixListener() = default;

	void send_custom_event(long code, void* data_ptr) override;
	void refresh_val();

	void set_dsp(JxvGuiDspInterface& dsp) { _dsp_ptr = &dsp; }
	void set_index_mix_input(int bus) { _index_bus = bus; }
	void set_precision(float precision);
	double get_last_pos() const { return _last_pos; }
	double get_threshold() const { return _threshold; }

private:
	JxvGuiDspInterface* _dsp_ptr = nullptr;
	std::int32_t _index_bus = -1;
	double _last_pos = 0.0;
	double _threshold = double(1.0f / DEFAULT_PRECISION);
};
