#pragma once

#include "basic/DynArray.h"
#include "basic/SharedPtr.h"
#include "mppi/midi/MPCPresetMgrInterface.h"
#include "mppi/host/NotifiedInterface.h"

namespace mppi
{

class HPDspCmdInterface;
class HPDspMgrInterface;
class MPCMgrInterface;
class MPCPreset;
class MPCPresetConf;
class ParamMPCPresetNbr;

// The configured MIDI parameter control presets and a "Custom" one holding the
// last hand-made state, selected through the hidden parameter "Midi Preset".
// Selecting a preset applies it; a hand-made change shows the preset that now
// matches, or "Custom". Runs on the thread that sets the hidden parameters.
class MPCPresetMgr
:	public NotifiedInterface
,	public MPCPresetMgrInterface
{
public:
	MPCPresetMgr(int param_index, HPDspMgrInterface& hp_mgr, HPDspCmdInterface& hp_cmd, MPCMgrInterface& mpc_mgr);
	MPCPresetMgr(MPCPresetMgr const& other) = delete;
	MPCPresetMgr& operator=(MPCPresetMgr const& other) = delete;
	~MPCPresetMgr() override;

	// Builds the presets and registers the preset parameter, which must get
	// the hidden index given at construction. Applies nothing.
	void init(MPCPresetConf const& conf);
	void restore();

	int get_nbr_presets() const { return int(_preset_arr.size()); }
	int get_cur_preset_nbr() const { return _cur_preset_nbr; }
	void listen_for_modification(bool listen) { _muted = !listen; }
	bool is_listening_for_modification() const { return !_muted; }

	// Selects and applies preset nbr through the hidden parameter.
	void set_preset_param(int nbr);
	// The configured preset equal to the current state, -1 when the custom
	// one is, -2 when none is.
	int get_cur_preset() const;
	// -1 the custom preset; numbers of no preset are ignored.
	void apply_preset(int nbr);

	// NotifiedInterface: the preset parameter changed.
	void notify(NotifierInterface& src) override;
	// MPCPresetMgrInterface
	void notify_preset_modification() override;

private:
	typedef basic::SharedPtr<MPCPreset> PresetSPtr;

	int _cur_preset_nbr = -2;
	basic::SharedPtr<ParamMPCPresetNbr> _preset_param;
	HPDspMgrInterface& _hp_mgr;
	HPDspCmdInterface& _hp_cmd;
	MPCMgrInterface& _mpc_mgr;
	basic::DynArray<PresetSPtr> _preset_arr;
	PresetSPtr _custom_preset;
	const int _param_index;
	bool _muted = false;
};

}  // namespace mppi
