#pragma once

#include "mppi/varnix/PMorpherCmdInterface.h"
#include "mppi/host/ProgramSlot.h"
#include "mppi/varnix/VarnLedMgrDspInterface.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace plx_test
{

// One line per call a Varnix algorithm makes of the morpher or the key
// lights, for scenario tables. Programs are named by the test.
class VarnTrace
{
public:
	void add(std::string const& line) { _line_list.push_back(line); }
	std::vector<std::string> take()
	{
		std::vector<std::string> line_list;
		line_list.swap(_line_list);
		return line_list;
	}
	static std::string fmt_time(float time_s)
	{
		char txt[32];
		std::snprintf(txt, sizeof(txt), "%.3f", double(time_s));
		return txt;
	}

	std::vector<std::string> _line_list;
};

// A morpher that writes down what it is told and keeps the last target.
class MorpherTrace : public mppi::PMorpherCmdInterface
{
public:
	explicit MorpherTrace(VarnTrace& trace) : _trace(trace) {}
	void do_start(mppi::ProgramSlot const& prog, float time) override
	{
		_target = prog;
		_trace.add("start " + (_name_fnc ? _name_fnc(prog) : std::string("?")) + " " + VarnTrace::fmt_time(time));
	}
	void do_stop() override { _trace.add("stop"); }

	VarnTrace& _trace;
	// Names a started program (by its address or values).
	std::function<std::string (mppi::ProgramSlot const&)> _name_fnc;
	mppi::ProgramSlot _target;
};

// Key lights that write down the changes the algorithms ask for.
class LedTrace : public mppi::VarnLedMgrDspInterface
{
public:
	explicit LedTrace(VarnTrace& trace) : _trace(trace) {}
	int get_nbr_key() const override { return 12; }
	float get_key_led_value(int) const override { return 0.0f; }
	void activate(bool) override {}
	bool is_active() const override { return true; }
	void reset_async(int key) override { _trace.add("led reset_async " + std::to_string(key)); }
	int init() override { return 0; }
	void restore() override {}
	void morph_to(int key, float time) override { _trace.add("led " + std::to_string(key) + " " + VarnTrace::fmt_time(time)); }
	void morph_to(const LedValue* list, float time, int nbr) override
	{
		std::string line = "led list";
		for (int pos = 0; pos < nbr; ++pos)
		{
			line += " " + std::to_string(list[pos]._key) + ":" + VarnTrace::fmt_time(list[pos]._val);
		}
		_trace.add(line + " " + VarnTrace::fmt_time(time));
	}
	void morph_back(float time) override { _trace.add("led back " + VarnTrace::fmt_time(time)); }
	void stop() override { _trace.add("led stop"); }
	void reset(int key) override { _trace.add("led reset " + std::to_string(key)); }
	void set_sample_freq(float) override {}
	void tick(int) override {}

	VarnTrace& _trace;
};

}  // namespace plx_test
