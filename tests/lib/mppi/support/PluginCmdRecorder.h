/*
 * Grants whatever a part asks of the plug-in adapter and keeps the plug-in-side parameter writes
 * in order.
 */
#pragma once

#include "mppi/host/PluginCmdInterface.h"

#include <string>
#include <vector>

namespace plx_test
{

// Records the parameter writes a part asks of the adapter and grants them.
class PluginCmdRecorder : public mppi::PluginCmdInterface
{
public:
	struct Write
	{
		long index;
		float value;
		int priority;
	};

	bool is_param_free(int, int) override { return true; }
	bool reserve_param(int, int) override { return true; }
	void release_param(int, int) override {}
	bool set_param_pi(long index, float value, int priority) override
	{
		_write_list.push_back(Write { index, value, priority });
		return true;
	}
	// Granted without a trace: a host-only write does not show up in _write_list.
	bool set_param_host(long, float, int) override { return true; }
	// Recorded once, exactly like a plug-in-only write, so the list cannot tell the two apart.
	bool set_param_pi_and_host(long index, float value, int priority) override { return set_param_pi(index, value, priority); }
	void set_program_pi_and_host(mppi::ProgramSlot const&, int, bool, bool) override {}

	std::vector<Write> _write_list;
};

}  // namespace plx_test
