#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class MidiGuiKbdMgrInterface;

// The bend-range switch's listener: its three positions (control values 0,
// 0.5 and 1) choose a range of 2, 12 or 24 semitones.
class ListenerPitchBendRange : public pengui::DefaultEventListener
{
public:
	static constexpr int NBR_RANGES = 3;
	static constexpr float _value_arr [NBR_RANGES] = { 2.0f, 12.0f, 24.0f };

	explicit ListenerPitchBendRange(MidiGuiKbdMgrInterface& mgr) : _mgr(mgr) {}

	// Values beyond 0..1 take the nearest end.
	double change_num_val_user(double val, int priority) override;

private:
	MidiGuiKbdMgrInterface& _mgr;
};

}  // namespace mppi
