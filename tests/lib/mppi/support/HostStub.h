/*
 * Stands in for the host behind a DSP object: queries get fixed answers, reservations succeed, and
 * parameter writes land in two lists, one for the plug-in side and one for the host side. A
 * combined write passes through both single-side methods and so leaves one entry in each list. A
 * test can also have plug-in-side writes forwarded to a callback, which lets them take effect on
 * real parameters.
 */
#pragma once

#include "mppi/host/HostDspInterface.h"

#include <string>
#include <vector>

namespace plx_test
{

// A host adapter that lets every write through and records it.
class HostStub : public mppi::HostDspInterface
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
	void get_time_info(mppi::TimeInfo&) const override {}
	bool is_input_connected(int, int) const override { return false; }
	bool is_output_connected(int, int) const override { return true; }
	mppi::MidiMgr* use_midi_interface() override { return nullptr; }
	void* use_copperlan_mgr() override { return nullptr; }
	bool is_param_free(int, int) override { return true; }
	bool reserve_param(int, int) override { return true; }
	bool release_param(int, int) override { return true; }
	bool set_param(int index, float val, int priority) override
	{
		// The plug-in side goes first, so the hook has already returned when the host-side entry
		// is added.
		set_param_pi_only(index, val, priority);
		return set_param_host_only(index, val, priority);
	}
	bool set_param_host_only(int index, float val, int priority) override
	{
		_host_list.push_back(Write { index, val, priority });
		return true;
	}
	bool set_param_pi_only(int index, float val, int priority) override
	{
		// Recorded before the hook runs, so a write made from inside the hook is listed after this
		// one.
		_pi_list.push_back(Write { index, val, priority });
		if (_pi_hook != nullptr)
		{
			_pi_hook(_hook_obj, index, val);
		}
		return true;
	}
	void set_program(mppi::ProgramSlot const&, int) override {}
	void take_program(int) override {}
	mppi::ParamReorder* use_param_reorder() override { return nullptr; }
	void update_bank(mppi::BankManager const&) override {}

	std::vector<Write> _pi_list;
	std::vector<Write> _host_list;
	// Called for each plug-in-side write, so a test can apply it.
	void (*_pi_hook)(void* obj, int index, float val) = nullptr;
	void* _hook_obj = nullptr;

protected:
	int do_start_bkg_thread() override { return 0; }
	void do_stop_bkg_thread() override {}
	std::string do_get_plugin_dir() override { return std::string(); }
};

}  // namespace plx_test
