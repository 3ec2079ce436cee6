#pragma once

#include "mppi/midi/MidiReceiverSyncInterface.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/modulation/ModSrcContainerInterface.h"

namespace mppi
{

// A MIDI receiver that turns one kind of MIDI input into one modulation value,
// published through its single source (and so through the source's channel to
// every connected destination). Hooks answer 1 when the event concerned the
// filter, never 2: later receivers always get the event. Everything runs on
// the audio thread and allocates nothing; settings written from elsewhere are
// atomics and apply at the next event.
class MidiModFilter
:	public ModSrcContainerInterface
,	public virtual MidiReceiverSyncInterface
{
public:
	// Channel commands (status high nibble) and controllers the filters read.
	static constexpr int CMD_CC = 11;
	static constexpr int CMD_CHN_PRESSURE = 13;
	static constexpr int CMD_PITCH_BEND = 14;
	static constexpr int CC_ALL_SOUND_OFF = 120;
	static constexpr int CC_ALL_NOTES_OFF = 123;

	~MidiModFilter() override = default;

	int get_nbr_src() const override { return 1; }
	// The one source, whatever the index.
	const ModSrc& use_src(int index) const override;
	ModSrc& use_src(int index) override;
	// Called by the owner after each rendered sub-block.
	virtual void touch() {}

protected:
	// Source value and index, then the channel's destinations are told.
	void publish(float val, int index) { _src.publish(val, index); }
	static bool is_all_notes_off(int cmd, int data1) { return cmd == CMD_CC && data1 == CC_ALL_NOTES_OFF; }
	static bool is_all_sound_off(int cmd, int data1) { return cmd == CMD_CC && data1 == CC_ALL_SOUND_OFF; }
	// Channel -1 accepts every channel.
	static bool is_channel_ok(int filter_chn, int chn) { return filter_chn == -1 || filter_chn == chn; }

private:
	ModSrc _src;
};

}  // namespace mppi
