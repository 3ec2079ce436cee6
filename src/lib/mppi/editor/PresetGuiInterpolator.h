#pragma once

#include "mppi/host/ProgramSlot.h"
#include "pengui/MessageHandlerInterface.h"

namespace mppi
{

class DspInterface;
class HostGuiInterface;

// Glides the DSP part's parameters from the current sound to a program over
// a transition time, one step per 0.1 s toolkit timer tick. The target's name
// and extra bytes take effect at the start; continuous morphable parameters
// move linearly, stepped ones jump at the first tick, the others stay.
// Editor thread only.
class PresetGuiInterpolator : public pengui::MessageHandlerInterface
{
public:
	static constexpr double TIMER_PERIOD_S = 0.1;
	static constexpr double DURATION_MIN_S = 1e-9;
	static constexpr int PRIORITY = 140;

	PresetGuiInterpolator() = default;
	~PresetGuiInterpolator() override = default;

	// handler: serves pengui::SetTimer and pengui::ClearTimer.
	void init(DspInterface& dsp, HostGuiInterface& host, pengui::MessageHandlerInterface& handler);
	void start_interpolation(ProgramSlot const& target, float seconds);
	void stop_interpolation();
	bool is_interpolating() const { return _timer_id != -1; }
	// The program of the last start, kept after the morph has ended.
	ProgramSlot const& get_target() const { return _target; }

	// The timer tick; anything else is ignored. Always 0.
	int send_message(pengui::MessageInterface& msg) override;

	static void copy_preset_data(ProgramSlot& dst, ProgramSlot const& src);
	void do_interpolation(ProgramSlot const& from, ProgramSlot const& to, float t);

private:
	void read_dsp_program(ProgramSlot& prog);
	void tick(double time_stamp);

	int _timer_id = -1;
	double _start_time = 0;
	double _duration = 0;
	ProgramSlot _start;
	ProgramSlot _target;
	pengui::MessageHandlerInterface* _handler_ptr = nullptr;
	DspInterface* _dsp_ptr = nullptr;
	HostGuiInterface* _host_ptr = nullptr;
};

}  // namespace mppi
