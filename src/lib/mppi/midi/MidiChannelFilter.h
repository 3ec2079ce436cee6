#pragma once

#include "mppi/midi/MidiReceiverSyncInterface.h"

#include <atomic>

namespace mppi
{

// A synchronous receiver that lets one MIDI channel through (or all, -1):
// the receivers after it do not get events of other channels. Resets always
// pass. The editor may change the channel while MIDI is delivered.
class MidiChannelFilter : public virtual MidiReceiverSyncInterface
{
public:
	MidiChannelFilter() = default;
	~MidiChannelFilter() override = default;

	// 0 to 15, or -1 for all.
	void set_channel(int chn) { _chn.store(chn, std::memory_order_relaxed); }
	int get_channel() const { return _chn.load(std::memory_order_relaxed); }

private:
	// 1 to pass, 2 to stop.
	int filter(int chn) const;

	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_velo(int chn, int note, float velo) override;
	int do_send_midi_pitch_bend(int chn, float bend) override;
	int do_send_midi_program_change(int chn, long program) override;
	int do_send_midi_rpn(int chn, int rpn, long value) override;
	int do_send_midi_nrpn(int chn, int nrpn, long value) override;
	int do_send_midi_cc(int chn, int cc, int value) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;

	std::atomic<int> _chn { -1 };
};

}  // namespace mppi
