#pragma once

#include "pengui/DefaultEventListener.h"

#include <cstdint>

class JxvGuiDspInterface;

// Turns the effect section's output peak of one channel into the position
// of an output needle, on each of the needle's refresh ticks. Without a DSP
// part or a channel the needle stays where it is.
class VuMeterMainListener : public pengui::DefaultEventListener
{
public:
	static constexpr float DEFAULT_PRECISION = 120;

	VuMeterMainListener() = default;

	void send_custom_event(long code, void* data_ptr) override;
	void refresh_val();

	void set_dsp(JxvGuiDspInterface& dsp) { _dsp_ptr = &dsp; }
	// 0 left, 1 right.
	void set_index_chn(int chn) { _index_chn = chn; }
	void set_precision(float precision);
	double get_last_pos() const { return _last_pos; }
	double get_threshold() const { return _threshold; }

private:
	JxvGuiDspInterface* _dsp_ptr = nullptr;
	std::int32_t _index_chn = -1;
	double _last_pos = -1.0;
	double _threshold = double(1.0f / DEFAULT_PRECISION);
	// The peak and needle of the last refresh (none: null).
	std::uint32_t _seen_peak_bits = 0;
	pengui::ControlInterface* _seen_ctrl_ptr = nullptr;
};
