#pragma once

#include "mppi/host/HostGuiInterface.h"

#include <string>
#include <vector>

namespace plx_test
{

// A host GUI interface that frees every parameter to priorities of at least
// _min_prio and records the writes; tests override what they arbitrate.
class HostGuiStub : public mppi::HostGuiInterface
{
public:
	struct Write
	{
		int _index;
		float _val;
		int _priority;
	};

	int init() override { return 0; }
	double get_property(const char*) const override { return 0.0; }
	std::string get_string_property(const char*) const override { return {}; }
	bool is_param_free(int, int priority) override { return priority >= _min_prio; }
	bool reserve_param(int, int) override { return true; }
	bool release_param(int, int) override { return true; }
	bool set_param(int index, float val, int priority) override
	{
		_writes.push_back({index, val, priority});
		return true;
	}
	void set_program(mppi::ProgramSlot const&, int) override {}
	void take_program(int) override {}
	void update_dsp_bank(mppi::BankManager const&) override {}
	int resize_window(int, int) override { return 0; }
	std::string get_plugin_dir() override { return {}; }
	mppi::MidiMgr* use_midi_interface() override { return nullptr; }

	std::vector<Write> _writes;
	int _min_prio = 0;
};

}  // namespace plx_test
