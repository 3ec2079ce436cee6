#pragma once

#include "pengui/DefaultEventListener.h"

#include <cstdint>

class JxvGuiDspInterface;

// Turns the RMS level at the input or the output of one effect band into a
// meter position, on each of the meter's refresh ticks. Without a DSP part
// or a valid band the meter stays where it is.
class VuMeterBandListener : public pengui::DefaultEventListener
{
public:
	enum Type
	{
		Type_INPUT = 0,
		Type_OUTPUT = 1
	};

	static constexpr float DEFAULT_PRECISION = 100;

	VuMeterBandListener() = default;

	void send_custom_event(long code, void* data_ptr) override;
	void refresh_val();

	void set_dsp(JxvGuiDspInterface& dsp) { _dsp_ptr = &dsp; }
	void set_index_band(int band) { _index_band = band; }
	void set_type(int type) { _type = type; }
	void set_precision(float precision);
	double get_last_pos() const { return _last_pos; }
	double get_threshold() const { return _threshold; }

private:
	JxvGuiDspInterface* _dsp_ptr = nullptr;
	std::int32_t _index_band = -1;
	std::int32_t _type = Type_INPUT;
	double _last_pos = -1.0;
	double _threshold = double(1.0f / DEFAULT_PRECISION);
};
