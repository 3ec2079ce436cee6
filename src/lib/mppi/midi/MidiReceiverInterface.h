#pragma once

namespace mppi
{

// The one MIDI event interface: producers call a receiver, consumers are one.
// Values arrive normalised: velocities as the 7-bit value / 64, pitch and bend
// in semitones, controllers 7-bit, RPN and NRPN values 14-bit; channels 0-15.
// Hooks answer 0 by default, 1 to let an event pass, 2 to stop its delivery to
// the synchronous receivers after this one; other callers ignore the answer.
class MidiReceiverInterface
{
public:
	virtual ~MidiReceiverInterface() = default;

	// Sample offset of the following events from the start of the host block.
	void set_time_stamp(long time_stamp) { do_set_time_stamp(time_stamp); }
	int send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) { return do_send_midi_note_on(chn, note, pitch, value2, velo, flag); }
	int send_midi_note_off(int chn, int note, float velo) { return do_send_midi_note_off(chn, note, velo); }
	// Polyphonic key pressure.
	int send_midi_velo(int chn, int note, float velo) { return do_send_midi_velo(chn, note, velo); }
	int send_midi_pitch_bend(int chn, float bend) { return do_send_midi_pitch_bend(chn, bend); }
	// program: bank * 128 + program number.
	int send_midi_program_change(int chn, long program) { return do_send_midi_program_change(chn, program); }
	int send_midi_rpn(int chn, int rpn, long value) { return do_send_midi_rpn(chn, rpn, value); }
	int send_midi_nrpn(int chn, int nrpn, long value) { return do_send_midi_nrpn(chn, nrpn, value); }
	int send_midi_cc(int chn, int cc, int value) { return do_send_midi_cc(chn, cc, value); }
	// cmd: the status byte's high nibble.
	int send_midi_chn_cmd(int chn, int cmd, int data1, int data2) { return do_send_midi_chn_cmd(chn, cmd, data1, data2); }
	int send_midi_rt_cmd(int cmd) { return do_send_midi_rt_cmd(cmd); }
	int send_midi_common_cmd(int cmd, int data1, int data2) { return do_send_midi_common_cmd(cmd, data1, data2); }
	int send_midi_sys_ex(long len, const unsigned char* data) { return do_send_midi_sys_ex(len, data); }
	int send_midi_reset() { return do_send_midi_reset(); }

private:
	virtual void do_set_time_stamp(long /*time_stamp*/) {}
	virtual int do_send_midi_note_on(int /*chn*/, int /*note*/, float /*pitch*/, float /*value2*/, float /*velo*/, bool /*flag*/) { return 0; }
	virtual int do_send_midi_note_off(int /*chn*/, int /*note*/, float /*velo*/) { return 0; }
	virtual int do_send_midi_velo(int /*chn*/, int /*note*/, float /*velo*/) { return 0; }
	virtual int do_send_midi_pitch_bend(int /*chn*/, float /*bend*/) { return 0; }
	virtual int do_send_midi_program_change(int /*chn*/, long /*program*/) { return 0; }
	virtual int do_send_midi_rpn(int /*chn*/, int /*rpn*/, long /*value*/) { return 0; }
	virtual int do_send_midi_nrpn(int /*chn*/, int /*nrpn*/, long /*value*/) { return 0; }
	virtual int do_send_midi_cc(int /*chn*/, int /*cc*/, int /*value*/) { return 0; }
	virtual int do_send_midi_chn_cmd(int /*chn*/, int /*cmd*/, int /*data1*/, int /*data2*/) { return 0; }
	virtual int do_send_midi_rt_cmd(int /*cmd*/) { return 0; }
	virtual int do_send_midi_common_cmd(int /*cmd*/, int /*data1*/, int /*data2*/) { return 0; }
	virtual int do_send_midi_sys_ex(long /*len*/, const unsigned char* /*data*/) { return 0; }
	virtual int do_send_midi_reset() { return 0; }
};

}  // namespace mppi
