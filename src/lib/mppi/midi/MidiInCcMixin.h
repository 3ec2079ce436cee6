#pragma once

#include "mppi/midi/MidiInChn.h"

namespace mppi
{

// A MIDI input that interprets control changes: RPN and NRPN numbers
// (controllers 98 to 101, in the MIDI manager's NRPN compatibility), data
// entry (6 and 38) and plain controllers, each of which may also drive a
// parameter through control_change_2_param.
class MidiInCcMixin : public MidiInChn
{
public:
	static constexpr int CC_DATA_ENTRY_MSB = 6;
	static constexpr int CC_DATA_ENTRY_LSB = 38;
	static constexpr int CC_NRPN_LSB = 98;
	static constexpr int CC_NRPN_MSB = 99;
	static constexpr int CC_RPN_LSB = 100;
	static constexpr int CC_RPN_MSB = 101;

	~MidiInCcMixin() override = default;

	// chn 0 to 15; cc and value 7-bit.
	void process_control_change(int chn, int cc, int value);

	// ctrl_id: (controller << 16) + number; value 14-bit.
	virtual void control_change_2_param(long ctrl_id, int value) = 0;

private:
	bool is_compat_standard() const;
	// Controllers 98 to 101.
	void set_xrpn_id(MidiChannelState& state, int cc, int value) const;
};

}  // namespace mppi
