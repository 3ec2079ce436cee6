/*
 * Follows the RPN and NRPN state of a channel through its control changes and passes the results
 * to the MIDI client and to control_change_2_param. Number controllers select an id in the channel
 * state, and later data entry changes the value of that id. Other controllers go through directly.
 */
#include "mppi/midi/MidiInCcMixin.h"

#include "mppi/midi/MidiMgr.h"
#include "mppi/midi/MidiReceiverInterface.h"

namespace mppi
{

void MidiInCcMixin::process_control_change(int chn, int cc, int value)
{
	MidiChannelState& state = use_channel(chn);
	MidiReceiverInterface* client_ptr = use_midi_client();
	switch (cc)
	{
	case CC_NRPN_LSB:
	case CC_NRPN_MSB:
	case CC_RPN_LSB:
	case CC_RPN_MSB:
		// Selecting a number changes no parameter; the client still gets the raw controller.
		set_xrpn_id(state, cc, value);
		if (client_ptr != nullptr)
		{
			client_ptr->send_midi_cc(chn, cc, value);
		}
		break;

	case CC_DATA_ENTRY_MSB:
	case CC_DATA_ENTRY_LSB:
		if (cc == CC_DATA_ENTRY_MSB)
		{
			state.set_xrpn_msb(value);
		}
		else
		{
			state.set_xrpn_lsb(value);
		}
		// The state is updated first, so the value read below includes the half that just came.
		// Either half alone sends a full value, so an MSB and LSB pair reports twice.
		if (state.get_data_entry_type() == MidiChannelState::DataEntry_RPN)
		{
			const int val = state.get_rpn_val();
			if (client_ptr != nullptr)
			{
				client_ptr->send_midi_rpn(chn, state.get_rpn_id(), val);
			}
			control_change_2_param(MidiMgr::encode_ctrl_id(MidiMgr::CTRL_RPN, state.get_rpn_id()), val);
		}
		else
		{
			const int val = state.get_nrpn_val();
			if (client_ptr != nullptr)
			{
				client_ptr->send_midi_nrpn(chn, state.get_nrpn_id(), val);
			}
			control_change_2_param(MidiMgr::encode_ctrl_id(MidiMgr::CTRL_NRPN, state.get_nrpn_id()), val);
		}
		break;

	default:
		if (client_ptr != nullptr)
		{
			client_ptr->send_midi_cc(chn, cc, value);
		}
		// Scaled to 14 bits like the data entry values: controller 7 at 100 gives id 458752 and
		// value 12800.
		control_change_2_param(long(cc) << 16, value << 7);
		break;
	}
}

bool MidiInCcMixin::is_compat_standard() const
{
	// Without a manager the standard roles hold. The setting is read for each number controller,
	// so a change acts from the next one.
	MidiMgr const* mgr_ptr = use_midi_mgr();
	return mgr_ptr == nullptr
	    || mgr_ptr->use_persistent_midi_settings().get_nrpn_compatibility() != PersistentMidiSettings::NrpnCompatibility_SWAPPED;
}

void MidiInCcMixin::set_xrpn_id(MidiChannelState& state, int cc, int value) const
{
	// The older use swaps the roles of 99/98 and of 101/100.
	const bool msb_flag = ((cc == CC_NRPN_MSB || cc == CC_RPN_MSB) == is_compat_standard());
	if (cc == CC_NRPN_MSB || cc == CC_NRPN_LSB)
	{
		if (msb_flag) { state.set_nrpn_id_msb(value); } else { state.set_nrpn_id_lsb(value); }
	}
	else
	{
		if (msb_flag) { state.set_rpn_id_msb(value); } else { state.set_rpn_id_lsb(value); }
	}
}

}  // namespace mppi
