/*
 * Turns the host's MIDI events into calls on the state of their channel, then passes the same
 * message on as a raw channel command. The client gets the event's time stamp before anything else
 * happens. Controllers can also end up as parameter writes: control_change_2_param asks the MIDI
 * manager for a parameter index and a value, then writes through the adapter or straight to the
 * DSP part. connect and disconnect only set a flag, and process_midi_event runs whatever its
 * value.
 */
#include "mppi/vst2linux/Vst2MidiIn.h"

#include "mppi/host/DspInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/midi/MidiReceiverInterface.h"
#include "mppi/host/PluginCmdInterface.h"
#include "mppi/vst2linux/VstEvents.h"

namespace mppi
{

namespace
{

enum Kind
{
	Kind_NOTE_OFF = 8,
	Kind_NOTE_ON = 9,
	Kind_KEY_PRESSURE = 10,
	Kind_CONTROL_CHANGE = 11,
	Kind_PROGRAM_CHANGE = 12,
	Kind_CHN_PRESSURE = 13,
	Kind_PITCH_BEND = 14
};

int data_byte(vst2::VstMidiEvent const& event, int pos)
{
	return static_cast<unsigned char>(event.midiData[pos]) & 127;
}

int channel_of(vst2::VstMidiEvent const& event)
{
	return static_cast<unsigned char>(event.midiData[0]) & 15;
}

// Signed cents to semitones.
float detune_of(vst2::VstMidiEvent const& event)
{
	// The cast restores the sign: a detune of -50 cents gives -0.5 semitone.
	return float(static_cast<signed char>(event.detune)) * 0.01f;
}

}  // namespace

void Vst2MidiIn::process_midi_event(vst2::VstMidiEvent const& event)
{
	if (MidiReceiverInterface* client_ptr = use_midi_client())
	{
		client_ptr->set_time_stamp(long(event.deltaFrames));
	}
	// Read as a signed char, 0x93 would be negative and the shift would not give 9. Unsigned, it
	// gives kind 9, on channel 3.
	const int kind = static_cast<unsigned char>(event.midiData[0]) >> 4;
	const int chn = channel_of(event);
	const int d1 = data_byte(event, 1);
	const int d2 = data_byte(event, 2);
	MidiChannelState& state = use_channel(chn);
	switch (kind)
	{
	case Kind_NOTE_OFF:
		state.midi_note_off(d1, d2);
		break;
	case Kind_NOTE_ON:
		if (d2 > 0)
		{
			play_note(event);
		}
		else
		{
			// In MIDI a note-on at velocity 0 is a note-off. Only the interpreted call changes:
			// the raw command sent at the end keeps kind 9.
			state.midi_note_off(d1, 0);
		}
		break;
	case Kind_KEY_PRESSURE:
		state.set_aftertouch(d1, d2);
		break;
	case Kind_CONTROL_CHANGE:
		process_control_change(chn, d1, d2);
		break;
	case Kind_PROGRAM_CHANGE:
		state.set_program(d1);
		break;
	case Kind_CHN_PRESSURE:
		state.set_chn_pressure(d1);
		break;
	case Kind_PITCH_BEND:
		state.set_pitch_bend(d1, d2);
		break;
	default:
		// System messages, and bytes that are no status.
		return;
	}
	state.transmit_channel_command(kind, d1, d2);
}

void Vst2MidiIn::play_note(vst2::VstMidiEvent const& event)
{
	use_channel(channel_of(event)).midi_note_on(data_byte(event, 1), data_byte(event, 2), detune_of(event));
}

void Vst2MidiIn::stop_note(vst2::VstMidiEvent const& event)
{
	use_channel(channel_of(event)).midi_note_off(data_byte(event, 1), data_byte(event, 2));
}

void Vst2MidiIn::control_change_2_param(long ctrl_id, int value)
{
	MidiMgr* mgr_ptr = use_midi_mgr();
	if (mgr_ptr == nullptr)
	{
		return;
	}
	// Unless the manager sets it, the index stays negative and the call ends below without a
	// write.
	int index = -1;
	float norm = -1.0f;
	mgr_ptr->autobind_cc_2_param(ctrl_id, value, index, norm);
	DspInterface* dsp_ptr = use_dsp();
	if (index < 0 || dsp_ptr == nullptr)
	{
		return;
	}
	// The adapter's set_param_pi refuses an index at or above this count, so such an index needs
	// the other path.
	if (index < dsp_ptr->get_nbr_param())
	{
		// The manager's command interface is the adapter.
		if (PluginCmdInterface* cmd_ptr = mgr_ptr->use_plugin_cmd())
		{
			cmd_ptr->set_param_pi(index, norm, MIDI_PRIORITY);
		}
	}
	else
	{
		// Hidden parameters that only MIDI reaches.
		dsp_ptr->send_scalar_msg(index, norm);
	}
}

int Vst2MidiIn::connect()
{
	_active_flag.store(true, std::memory_order_release);
	return 0;
}

int Vst2MidiIn::disconnect()
{
	_active_flag.store(false, std::memory_order_release);
	return 0;
}

}  // namespace mppi
