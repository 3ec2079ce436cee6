#pragma once

#include "mppi/midi/MidiInCcMixin.h"
#include "mppi/vst2linux/Vst2Component.h"

#include <atomic>

namespace mppi
{

namespace vst2
{
struct VstMidiEvent;
}

// The plug-in's MIDI input: the host's MIDI events, interpreted by the 16
// channel states for the DSP part's MIDI queue, and learnt controllers
// turned into parameter writes at the MIDI priority (125) through the
// adapter's arbitration.
//
// process_midi_event runs on the thread on which the host delivers events;
// connect and disconnect on the main thread.
class Vst2MidiIn
:	public MidiInCcMixin
,	public Vst2Component
{
public:
	static constexpr int MIDI_PRIORITY = 125;

	Vst2MidiIn() = default;
	~Vst2MidiIn() override = default;

	// Every channel message reaches the MIDI client twice: interpreted, then
	// as the raw channel command. System messages only set the time stamp.
	void process_midi_event(vst2::VstMidiEvent const& event);
	void play_note(vst2::VstMidiEvent const& event);
	void stop_note(vst2::VstMidiEvent const& event);
	void control_change_2_param(long ctrl_id, int value) override;

	int connect() override;
	int disconnect() override;
	bool is_active() const { return _active_flag.load(std::memory_order_acquire); }
	void start_new_block() { reset_time_stamp(0); }
	void process_pre() override {}
	void process_post() override {}

private:
	void do_reset_time_stamp(long /*time_stamp*/) override {}

	std::atomic<bool> _active_flag { false };
};

}  // namespace mppi
