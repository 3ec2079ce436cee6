#pragma once

#include "pengui/DefaultEventListener.h"

namespace dsp
{
class ClipDetector;
}

namespace mppi
{

// Shows a clip detector's sticky flag on an LED (pengui::Diode), which asks
// on each of its timer ticks.
class ListenerClipLed : public pengui::DefaultEventListener
{
public:
	static constexpr long EVENT_REFRESH = 2;

	ListenerClipLed() = default;
	~ListenerClipLed() override = default;

	void set_clip_detector(dsp::ClipDetector& detector) { _detector_ptr = &detector; }
	void send_custom_event(long code, void* data_ptr) override;
	void refresh_led_state();

private:
	dsp::ClipDetector* _detector_ptr = nullptr;
	bool _shown_flag = false;
};

}  // namespace mppi
