#pragma once

namespace mppi
{

class ProgramSlot;

// Arbitrated parameter and program writes of the plug-in's own parts.
// Indices are natural, values normalized. "pi" is the plug-in side (DSP part
// and editor), "host" the host. A refused write answers false and changes
// nothing.
class PluginCmdInterface
{
public:
	virtual ~PluginCmdInterface() = default;

	virtual bool is_param_free(int index, int priority) = 0;
	virtual bool reserve_param(int index, int priority) = 0;
	virtual void release_param(int index, int priority) = 0;
	virtual bool set_param_pi(long index, float value, int priority) = 0;
	virtual bool set_param_host(long index, float value, int priority) = 0;
	virtual bool set_param_pi_and_host(long index, float value, int priority) = 0;
	virtual void set_program_pi_and_host(ProgramSlot const& program, int priority, bool release, bool notify_host) = 0;
};

}  // namespace mppi
