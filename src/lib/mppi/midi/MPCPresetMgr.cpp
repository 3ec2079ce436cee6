/*
 * Keeps the hidden preset parameter and the actual connections in step, in both directions. A
 * change of the parameter reaches notify, which applies the preset; a hand-made change reaches
 * notify_preset_modification, which finds the matching preset, or stores the state as custom, and
 * moves the parameter. _muted and the comparison in apply_preset keep the two paths from feeding
 * each other.
 */
#include "mppi/midi/MPCPresetMgr.h"

#include "basic/round_int.h"
#include "mppi/hidden/HPDspCmdInterface.h"
#include "mppi/hidden/HPDspMgrInterface.h"
#include "mppi/midi/MPCMgrInterface.h"
#include "mppi/midi/MPCPreset.h"
#include "mppi/midi/MPCPresetConf.h"
#include "mppi/midi/ParamMPCPresetNbr.h"

namespace mppi
{

MPCPresetMgr::MPCPresetMgr(int param_index, HPDspMgrInterface& hp_mgr, HPDspCmdInterface& hp_cmd, MPCMgrInterface& mpc_mgr)
:	_hp_mgr(hp_mgr)
,	_hp_cmd(hp_cmd)
,	_mpc_mgr(mpc_mgr)
,	_param_index(param_index)
{
}

MPCPresetMgr::~MPCPresetMgr() = default;

void MPCPresetMgr::init(MPCPresetConf const& conf)
{
	const int n = conf.count_presets();
	const int c = _mpc_mgr.get_nbr_params();
	_preset_arr.resize(0);
	_preset_arr.resize(size_t(n));
	for (int i = 0; i < n; ++i)
	{
		_preset_arr[size_t(i)] = PresetSPtr(new MPCPreset(c));
		_preset_arr[size_t(i)]->init(conf.preset_list[i]);
	}
	_custom_preset = PresetSPtr(new MPCPreset(c));

	_preset_param = basic::SharedPtr<ParamMPCPresetNbr>(new ParamMPCPresetNbr(conf));
	_hp_mgr.register_param(_preset_param);
	_preset_param->set_observer(this);
	_preset_param->init(0.0, 0);
}

void MPCPresetMgr::restore()
{
	_cur_preset_nbr = -2;
	_muted = false;
	_preset_arr.resize(0);
	_custom_preset = PresetSPtr();
	if (_preset_param.get() != nullptr)
	{
		// The hidden-parameter manager may still hold the parameter, which must not call this
		// object any more.
		_preset_param->set_observer(nullptr);
	}
	_preset_param = basic::SharedPtr<ParamMPCPresetNbr>();
}

void MPCPresetMgr::set_preset_param(int nbr)
{
	const float x = _hp_mgr.use_param_ref(_param_index).normalize_val(double(nbr));
	_hp_cmd.set_param(_param_index, x);
}

int MPCPresetMgr::get_cur_preset() const
{
	const MPCPreset snapshot(_mpc_mgr);
	int result = -2;
	for (size_t i = 0; i < _preset_arr.size() && result < 0; ++i)
	{
		if (*_preset_arr[i] == snapshot)
		{
			result = int(i);
		}
	}
	// Tested last, so the custom preset wins over an equal configured one.
	if (_custom_preset.get() != nullptr && *_custom_preset == snapshot)
	{
		result = -1;
	}
	return result;
}

void MPCPresetMgr::apply_preset(int nbr)
{
	// A hand-made change moves the parameter to a preset that already matches; applying it would
	// needlessly disconnect and remake everything.
	if (get_cur_preset() == nbr)
	{
		return;
	}
	if (nbr == -1)
	{
		if (_custom_preset.get() != nullptr)
		{
			_custom_preset->apply(_mpc_mgr);
		}
	}
	else if (nbr >= 0 && nbr < get_nbr_presets())
	{
		_preset_arr[size_t(nbr)]->apply(_mpc_mgr);
	}
}

void MPCPresetMgr::notify(NotifierInterface& /*src*/)
{
	if (_muted || _preset_param.get() == nullptr)
	{
		return;
	}
	const int nbr = basic::round_int(_preset_param->get_val());
	if (nbr == _cur_preset_nbr)
	{
		return;
	}
	_cur_preset_nbr = nbr;
	// Applying changes the settings one by one; unmuted, a step could be taken for a hand-made
	// change and a half-applied state stored as custom.
	_muted = true;
	apply_preset(nbr);
	_muted = false;
}

void MPCPresetMgr::notify_preset_modification()
{
	if (_muted || _custom_preset.get() == nullptr)
	{
		return;
	}
	int nbr = get_cur_preset();
	// The state matches no preset, so it replaces the previous custom one.
	if (nbr == -2)
	{
		_custom_preset->init(_mpc_mgr);
		nbr = -1;
	}
	set_preset_param(nbr);
}

}  // namespace mppi
