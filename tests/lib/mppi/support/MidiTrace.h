/*
 * Turns MIDI calls into lines of text, so that a test can compare a whole sequence of events with
 * a list of strings. Each overridden handler formats its arguments in call order and passes the
 * line to one logging method, which stores it and supplies the common return value. The test then
 * collects the lines and empties the store in one step.
 */
#pragma once

#include "mppi/midi/MidiReceiverInterface.h"

#include <cstdio>
#include <string>
#include <vector>

namespace plx_test
{

// A receiver that writes every call it gets as one line of text ("on 0 60
// 60 0 1 1"; floats printed with %g) and answers a fixed value.
class MidiTrace : public virtual mppi::MidiReceiverInterface
{
public:
	explicit MidiTrace(int answer = 1) : _answer(answer) {}

	std::vector<std::string> _lines;
	int _answer;

	// The swap leaves _lines empty, so each call returns just the lines added since the previous
	// one.
	std::vector<std::string> take()
	{
		std::vector<std::string> lines;
		lines.swap(_lines);
		return lines;
	}

	// %g keeps six significant digits and drops trailing zeros: 1.0 gives "1" and 1.0/3 gives
	// "0.333333". Values that differ only beyond the sixth digit therefore produce the same line.
	static std::string num(double val)
	{
		char txt[64];
		std::snprintf(txt, sizeof(txt), "%g", val);
		return txt;
	}

private:
	int log(std::string const& line)
	{
		_lines.push_back(line);
		return _answer;
	}

	// Has no result to give back, so the answer from log() is dropped; the line still takes its
	// place in the sequence.
	void do_set_time_stamp(long ts) override { log("ts " + std::to_string(ts)); }
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override
	{
		return log("on " + std::to_string(chn) + " " + std::to_string(note) + " " + num(pitch) + " " + num(value2)
			+ " " + num(velo) + " " + std::to_string(int(flag)));
	}
	int do_send_midi_note_off(int chn, int note, float velo) override
	{
		return log("off " + std::to_string(chn) + " " + std::to_string(note) + " " + num(velo));
	}
	int do_send_midi_velo(int chn, int note, float velo) override
	{
		return log("velo " + std::to_string(chn) + " " + std::to_string(note) + " " + num(velo));
	}
	int do_send_midi_pitch_bend(int chn, float bend) override
	{
		return log("bend " + std::to_string(chn) + " " + num(bend));
	}
	int do_send_midi_program_change(int chn, long program) override
	{
		return log("prog " + std::to_string(chn) + " " + std::to_string(program));
	}
	int do_send_midi_rpn(int chn, int rpn, long value) override
	{
		return log("rpn " + std::to_string(chn) + " " + std::to_string(rpn) + " " + std::to_string(value));
	}
	int do_send_midi_nrpn(int chn, int nrpn, long value) override
	{
		return log("nrpn " + std::to_string(chn) + " " + std::to_string(nrpn) + " " + std::to_string(value));
	}
	int do_send_midi_cc(int chn, int cc, int value) override
	{
		return log("cc " + std::to_string(chn) + " " + std::to_string(cc) + " " + std::to_string(value));
	}
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override
	{
		return log("cmd " + std::to_string(chn) + " " + std::to_string(cmd) + " " + std::to_string(data1)
			+ " " + std::to_string(data2));
	}
	int do_send_midi_rt_cmd(int cmd) override { return log("rt " + std::to_string(cmd)); }
	int do_send_midi_common_cmd(int cmd, int data1, int data2) override
	{
		return log("common " + std::to_string(cmd) + " " + std::to_string(data1) + " " + std::to_string(data2));
	}
	// Only the length is written, so two messages of equal size but different bytes give the same
	// line.
	int do_send_midi_sys_ex(long len, const unsigned char*) override { return log("sysex " + std::to_string(len)); }
	int do_send_midi_reset() override { return log("reset"); }
};

}  // namespace plx_test
