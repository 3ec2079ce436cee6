#pragma once

#include "mppi/midi/MidiReceiverInterface.h"

#include <string>
#include <vector>

namespace plx_test
{

// What an on-screen keyboard's keys and wheels send, in short: "on 60",
// "off 60", "cc 123 0", with the last note-on's velocity.
class KbdSentLog : public mppi::MidiReceiverInterface
{
public:
	std::vector<std::string> _log;
	float _last_velo = -1;

private:
	int do_send_midi_note_on(int, int note, float, float, float velo, bool) override
	{
		_log.push_back("on " + std::to_string(note));
		_last_velo = velo;
		return 0;
	}
	int do_send_midi_note_off(int, int note, float) override
	{
		_log.push_back("off " + std::to_string(note));
		return 0;
	}
	int do_send_midi_cc(int, int cc, int val) override
	{
		_log.push_back("cc " + std::to_string(cc) + " " + std::to_string(val));
		return 0;
	}
};

}  // namespace plx_test
