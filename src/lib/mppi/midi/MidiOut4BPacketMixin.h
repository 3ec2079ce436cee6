#pragma once

#include "mppi/midi/MidiOutInterface.h"

namespace mppi
{

// A MIDI output that turns receiver calls into 4-byte MIDI packets (status,
// data 1, data 2, 0) and leaves their transport to enqueue_event. Program
// changes go out as bank select (controller 0 with bits 7-13 of bank * 128 +
// program, controller 32 with bits 14-20) and the program change; RPN and
// NRPN as number and data-entry controllers in the MIDI manager's NRPN
// compatibility. Notes, bends, pressure, system exclusive and resets send
// nothing. Calls of several packets offer every packet and answer 1 only when
// all were accepted. No state: any thread may call.
class MidiOut4BPacketMixin : public MidiOutInterface
{
public:
	~MidiOut4BPacketMixin() override = default;

	// Non-zero when the packet was taken.
	virtual int enqueue_event(int byte0, int byte1, int byte2, int byte3) = 0;

private:
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_velo(int chn, int note, float velo) override;
	int do_send_midi_pitch_bend(int chn, float bend) override;
	int do_send_midi_program_change(int chn, long program) override;
	int do_send_midi_rpn(int chn, int rpn, long value) override;
	int do_send_midi_nrpn(int chn, int nrpn, long value) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;
	int do_send_midi_rt_cmd(int cmd) override;
	int do_send_midi_common_cmd(int cmd, int data1, int data2) override;
	int do_send_midi_sys_ex(long len, const unsigned char* data) override;
	int do_send_midi_reset() override;

	bool is_compat_standard() const;
	// The number controllers (msb_cc, lsb_cc in the standard use), then data entry.
	int send_xrpn(int chn, int msb_cc, int lsb_cc, int number, long value);
	// 1 when every packet was taken.
	int send_cc_list(int chn, const int (*cc_val_arr)[2], int nbr);
};

}  // namespace mppi
