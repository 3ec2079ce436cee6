#pragma once

#include "basic/SerializableInterface.h"
#include "mppi/host/MidiDevInterface.h"

namespace mppi
{

// A MIDI input: a device whose state (the channel states) is stored with the
// plug-in's state.
class MidiInInterface
:	public MidiDevInterface
,	public basic::SerializableInterface
{
public:
	~MidiInInterface() override = default;

	void reset_time_stamp(long time_stamp) { do_reset_time_stamp(time_stamp); }
	// The bend range of every channel; the editor may call it on the main
	// thread while MIDI arrives.
	void set_pitch_bend_range(float semitones) { do_set_pitch_bend_range(semitones); }
	double get_pitch_bend_range(int chn) const { return do_get_pitch_bend_range(chn); }

private:
	virtual void do_reset_time_stamp(long time_stamp) = 0;
	virtual void do_set_pitch_bend_range(float semitones) = 0;
	virtual double do_get_pitch_bend_range(int chn) const = 0;
};

}  // namespace mppi
