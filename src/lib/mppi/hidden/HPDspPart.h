#pragma once

#include "mppi/host/DspInterface.h"
#include "mppi/hidden/HPDspCmd.h"
#include "mppi/hidden/HPDspMgr.h"
#include "mppi/hidden/HPMainMgr.h"

namespace mppi
{

// The hidden-parameter layer of a DSP part. Owners may register with the DSP
// manager before init_hp; changes go through the DSP command, so they reach
// the editor too.
class HPDspPart : public virtual DspInterface
{
public:
	HPDspPart() = default;
	HPDspPart(HPDspPart const& other) = delete;
	HPDspPart& operator=(HPDspPart const& other) = delete;
	~HPDspPart() override = default;

	HPMainMgr& use_hp_main_mgr() { return _main_mgr; }
	HPDspCmdInterface& use_hp_dsp_cmd() { return _dsp_cmd; }
	HPDspMgrInterface& use_hp_dsp_mgr() { return _dsp_mgr; }
	HPDspMgrInterface const& use_hp_dsp_mgr() const { return _dsp_mgr; }

	// Wires command, hub and registry; 0.
	int init_hp();
	// Empties the registry.
	void restore_hp();

private:
	HPMainMgr _main_mgr;
	HPDspCmd _dsp_cmd;
	HPDspMgr _dsp_mgr;
};

}  // namespace mppi
