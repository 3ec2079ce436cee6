/*
 * Encodes MIDI calls as status and data bytes and passes each packet to enqueue_event, which the
 * derived class supplies. Program changes and parameter numbers are first split into 7-bit parts
 * and sent as a run of controllers through send_cc_list. The order within such a run matters,
 * because the receiving side assembles the number and value from separate messages.
 */
#include "mppi/midi/MidiOut4BPacketMixin.h"

#include "mppi/midi/MidiInCcMixin.h"
#include "mppi/midi/MidiMgr.h"

namespace mppi
{

namespace
{

constexpr int status_cc = 0xB0;
constexpr int status_program = 0xC0;
constexpr int cc_bank_msb = 0;
constexpr int cc_bank_lsb = 32;
constexpr int cc_data_entry_msb = 6;
constexpr int cc_data_entry_lsb = 38;

}  // namespace

int MidiOut4BPacketMixin::do_send_midi_note_on(int /*chn*/, int /*note*/, float /*pitch*/, float /*value2*/, float /*velo*/, bool /*flag*/)
{
	return 0;
}

int MidiOut4BPacketMixin::do_send_midi_note_off(int /*chn*/, int /*note*/, float /*velo*/)
{
	return 0;
}

int MidiOut4BPacketMixin::do_send_midi_velo(int /*chn*/, int /*note*/, float /*velo*/)
{
	return 0;
}

int MidiOut4BPacketMixin::do_send_midi_pitch_bend(int /*chn*/, float /*bend*/)
{
	return 0;
}

// Stored data and peers rely on this order and on controller 0 carrying
// bits 7-13 of the program value and controller 32 bits 14-20.
int MidiOut4BPacketMixin::do_send_midi_program_change(int chn, long program)
{
	// Program 33157 is 2 x 16384 + 3 x 128 + 5: controller 0 carries 3, controller 32 carries 2
	// and the program change 5.
	const int cc_arr[][2] = {
		{ cc_bank_msb, int((program >> 7) & 127) },
		{ cc_bank_lsb, int((program >> 14) & 127) }
	};
	// Both results are taken before they are combined; && between the calls themselves would skip
	// the program change after a refused bank packet.
	const int ok_cc = send_cc_list(chn, cc_arr, 2);
	const int ok_prg = enqueue_event(status_program + chn, int(program & 127), 0, 0);
	return (ok_cc != 0 && ok_prg != 0) ? 1 : 0;
}

int MidiOut4BPacketMixin::do_send_midi_rpn(int chn, int rpn, long value)
{
	return send_xrpn(chn, MidiInCcMixin::CC_RPN_MSB, MidiInCcMixin::CC_RPN_LSB, rpn, value);
}

int MidiOut4BPacketMixin::do_send_midi_nrpn(int chn, int nrpn, long value)
{
	return send_xrpn(chn, MidiInCcMixin::CC_NRPN_MSB, MidiInCcMixin::CC_NRPN_LSB, nrpn, value);
}

int MidiOut4BPacketMixin::do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2)
{
	// Command 11 on channel 2 gives status 0xB2.
	return enqueue_event((cmd << 4) + chn, data1, data2, 0);
}

int MidiOut4BPacketMixin::do_send_midi_rt_cmd(int cmd)
{
	// Here cmd is the whole status byte, with no channel to add.
	return enqueue_event(cmd, 0, 0, 0);
}

int MidiOut4BPacketMixin::do_send_midi_common_cmd(int cmd, int data1, int data2)
{
	return enqueue_event(cmd, data1, data2, 0);
}

int MidiOut4BPacketMixin::do_send_midi_sys_ex(long /*len*/, const unsigned char* /*data*/)
{
	return 0;
}

int MidiOut4BPacketMixin::do_send_midi_reset()
{
	return 0;
}

bool MidiOut4BPacketMixin::is_compat_standard() const
{
	// Looked up at each call, so a changed setting applies from the next parameter sent. Without a
	// manager the standard use holds.
	MidiMgr const* mgr_ptr = use_midi_mgr();
	return mgr_ptr == nullptr
	    || mgr_ptr->use_persistent_midi_settings().get_nrpn_compatibility() != PersistentMidiSettings::NrpnCompatibility_SWAPPED;
}

int MidiOut4BPacketMixin::send_xrpn(int chn, int msb_cc, int lsb_cc, int number, long value)
{
	// The older use swaps the two number controllers, as the input reads them.
	const bool std_flag = is_compat_standard();
	// Number 300 with value 1000 gives 2 and 44, then data entry 7 and 104. The swapped use
	// exchanges the controllers but still sends the number's high part first.
	const int cc_arr[][2] = {
		{ std_flag ? msb_cc : lsb_cc, number >> 7 },
		{ std_flag ? lsb_cc : msb_cc, number & 127 },
		{ cc_data_entry_msb, int(value >> 7) },
		{ cc_data_entry_lsb, int(value & 127) }
	};
	return send_cc_list(chn, cc_arr, 4);
}

int MidiOut4BPacketMixin::send_cc_list(int chn, const int (*cc_val_arr)[2], int nbr)
{
	int all_ok = 1;
	for (int pos = 0; pos < nbr; ++pos)
	{
		if (enqueue_event(status_cc + chn, cc_val_arr[pos][0], cc_val_arr[pos][1], 0) == 0)
		{
			all_ok = 0;
		}
	}
	return all_ok;
}

}  // namespace mppi
