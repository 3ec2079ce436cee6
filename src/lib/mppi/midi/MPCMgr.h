#pragma once

#include "basic/DynArray.h"
#include "basic/SharedPtr.h"
#include "mppi/midi/MPCMgrInterface.h"
#include "mppi/midi/MPCPresetMgr.h"
#include "mppi/host/NotificationFlag.h"

namespace mppi
{

class HPDspCmdInterface;
class HPDspMgrInterface;
class MidiModParam;
class MPCParamLayerBase;
class MPCParamLayerInterface;
class MPCPresetConf;
class ModChannelContainerInterface;

// MIDI parameter control: for each plug-in parameter i, three hidden
// parameters (source, sensitivity, curve at preset_param_index + 1 + 3i and
// the two after) say which MIDI source drives it. Settings change on the main
// thread, through the hidden-parameter layer; the audio thread makes the
// connections in process_changes before it delivers MIDI (see
// MPCParamLayerBase). Parameter numbers of parameters that are not
// MIDI-modulatable, and numbers outside the list, change nothing and read as
// not connected.
class MPCMgr : public virtual MPCMgrInterface
{
public:
	static constexpr int NBR_CURVES = 26;

	MPCMgr(int nbr_params, int preset_param_index, HPDspMgrInterface& hp_mgr, HPDspCmdInterface& hp_cmd, ModChannelContainerInterface& chn_container);
	MPCMgr(MPCMgr const& other) = delete;
	MPCMgr& operator=(MPCMgr const& other) = delete;
	~MPCMgr() override;

	// Then one registration per parameter, in parameter order.
	void init(MPCPresetConf const& conf);
	void register_midi_param(MidiModParam& param, int i);
	void register_non_midi_param();
	void restore();

	const MPCParamLayerInterface* use_mpc_layer(int i) const;
	MPCParamLayerInterface* use_mpc_layer(int i);
	MPCPresetMgr& use_preset_mgr() { return _preset_mgr; }
	MPCPresetMgr const& use_preset_mgr() const { return _preset_mgr; }

	// Audio thread, before the block's MIDI: makes the connections changed
	// since the last call. Costs one flag test when nothing changed.
	void process_changes();

	// MPCMgrInterface
	int get_nbr_params() const override { return _nbr_params; }
	int get_nbr_midi_params() const override;
	int get_nbr_connected_params() const override;
	int get_nbr_src() const override;
	int get_nbr_curve() const override { return NBR_CURVES; }
	bool is_param_midi(int param) const override;
	int get_next_midi_param(int param) const override;
	int get_next_connected_param(int param) const override;
	void disconnect_all_params() override;
	bool is_param_connected(int param) const override;
	int get_param_src(int param) const override;
	// Sources outside -1 to 20 are ignored.
	void set_param_src(int param, int src) override;
	double get_param_sens(int param) const override;
	// Sensitivities are clamped to -4 to 4; non-finite ones are ignored.
	void set_param_sens(int param, double sens) override;
	int get_param_curve(int param) const override;
	// Curves outside 0 to 25 are ignored.
	void set_param_curve(int param, int curve) override;
	// Entries naming no MIDI-modulatable parameter are skipped.
	void apply_preset(PresetDesc const& desc) override;

private:
	typedef basic::SharedPtr<MPCParamLayerBase> LayerSPtr;

	enum Setting
	{
		Setting_SRC = 0,
		Setting_SENS,
		Setting_CURVE
	};

	double get_setting(int param, Setting setting) const;
	void set_setting(int param, Setting setting, double val);

	HPDspMgrInterface& _hp_mgr;
	HPDspCmdInterface& _hp_cmd;
	ModChannelContainerInterface& _chn_container;
	basic::DynArray<LayerSPtr> _layer_arr;
	MPCPresetMgr _preset_mgr;
	const int _nbr_params;
	const int _first_layer_index;
	NotificationFlag _change_flag;
};

}  // namespace mppi
