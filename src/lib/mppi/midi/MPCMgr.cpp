/*
 * Connects plug-in parameters to MIDI sources through one layer per MIDI-modulatable parameter.
 * Setters do not touch a connection directly: they normalise the value and send it to a hidden
 * parameter by index, and getters read it back from the layer. The layers share one change flag,
 * which process_changes tests before it lets them apply their changes. The index arithmetic holds
 * only if init is followed by one registration per parameter, in order.
 */
#include "mppi/midi/MPCMgr.h"

#include "basic/round_int.h"
#include "mppi/hidden/HPDspCmdInterface.h"
#include "mppi/hidden/HPDspMgrInterface.h"
#include "mppi/midi/MPCParamLayer.h"
#include "mppi/modulation/MidiModParam.h"
#include "mppi/midi/ModChannelContainerInterface.h"
#include "mppi/midi/ParamMPCCurve.h"
#include "mppi/midi/ParamMPCMidiSrc.h"
#include "mppi/params/ParamReserved.h"
#include "mppi/host/PresetDesc.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

namespace
{

typedef MPCParamLayer<ParamMPCMidiSrc, ParamMPCCurve> Layer;
constexpr double MAX_SENS = 4.0;

}  // namespace

MPCMgr::MPCMgr(int nbr_params, int preset_param_index, HPDspMgrInterface& hp_mgr, HPDspCmdInterface& hp_cmd, ModChannelContainerInterface& chn_container)
:	_hp_mgr(hp_mgr)
,	_hp_cmd(hp_cmd)
,	_chn_container(chn_container)
,	_preset_mgr(preset_param_index, hp_mgr, hp_cmd, *this)
,	_nbr_params(std::max(nbr_params, 0))
,	_first_layer_index(preset_param_index + 1)
{
}

// Defined here, where MPCParamLayerBase is a complete type; the header only declares it.
MPCMgr::~MPCMgr() = default;

void MPCMgr::init(MPCPresetConf const& conf)
{
	// Shrinking to zero first releases old layers, so each slot starts null; a plain resize to the
	// same size would keep them.
	_layer_arr.resize(0);
	_layer_arr.resize(size_t(_nbr_params));
	_preset_mgr.init(conf);
}

void MPCMgr::register_midi_param(MidiModParam& param, int i)
{
	Layer* layer_ptr = new Layer;
	LayerSPtr layer(layer_ptr);
	// The flag is shared by the layers, so one test in process_changes covers them all.
	layer_ptr->set_change_flag(_change_flag);
	layer_ptr->init(_hp_mgr, param, _chn_container, _preset_mgr);
	if (i >= 0 && i < _nbr_params)
	{
		_layer_arr[size_t(i)] = layer;
	}
}

void MPCMgr::register_non_midi_param()
{
	// Three placeholders stand where a layer's source, sensitivity and curve would be. Without
	// them the hidden indices of all later parameters would shift.
	for (int k = 0; k < 3; ++k)
	{
		_hp_mgr.register_param(basic::SharedPtr<NormalizedParamInterface>(new ParamReserved));
	}
}

void MPCMgr::restore()
{
	_layer_arr.resize(0);
	_preset_mgr.restore();
	_change_flag.reset();
}

const MPCParamLayerInterface* MPCMgr::use_mpc_layer(int i) const
{
	return is_param_midi(i) ? _layer_arr[size_t(i)].get() : nullptr;
}

MPCParamLayerInterface* MPCMgr::use_mpc_layer(int i)
{
	return is_param_midi(i) ? _layer_arr[size_t(i)].get() : nullptr;
}

void MPCMgr::process_changes()
{
	// The plain state test comes first, so an idle block skips the read-and-reset. The flag is
	// cleared before the loop: a change raised while layers are being applied sets it again and is
	// picked up by the next call.
	if (!_change_flag.get_state() || !_change_flag.read_and_reset())
	{
		return;
	}
	for (size_t i = 0; i < _layer_arr.size(); ++i)
	{
		if (_layer_arr[i])
		{
			_layer_arr[i]->apply_change();
		}
	}
}

int MPCMgr::get_nbr_midi_params() const
{
	int n = 0;
	for (int i = 0; i < _nbr_params; ++i)
	{
		n += is_param_midi(i) ? 1 : 0;
	}
	return n;
}

int MPCMgr::get_nbr_connected_params() const
{
	int n = 0;
	for (int i = 0; i < _nbr_params; ++i)
	{
		n += is_param_connected(i) ? 1 : 0;
	}
	return n;
}

int MPCMgr::get_nbr_src() const
{
	return _chn_container.get_nbr_chn();
}

bool MPCMgr::is_param_midi(int param) const
{
	// The array size is tested, not _nbr_params, because the array is empty before init and after
	// restore while _nbr_params stays the same.
	return param >= 0 && size_t(param) < _layer_arr.size() && bool(_layer_arr[size_t(param)]);
}

// The search includes param itself, so a loop over the parameters must go on from the result plus
// 1.
int MPCMgr::get_next_midi_param(int param) const
{
	for (int j = std::max(param, 0); j < _nbr_params; ++j)
	{
		if (is_param_midi(j))
		{
			return j;
		}
	}
	return -1;
}

int MPCMgr::get_next_connected_param(int param) const
{
	for (int j = std::max(param, 0); j < _nbr_params; ++j)
	{
		if (is_param_connected(j))
		{
			return j;
		}
	}
	return -1;
}

void MPCMgr::disconnect_all_params()
{
	// The state found is put back at the end, so a caller that had listening off keeps it off.
	const bool listen_flag = _preset_mgr.is_listening_for_modification();
	_preset_mgr.listen_for_modification(false);
	for (int i = 0; i < _nbr_params; ++i)
	{
		if (is_param_midi(i))
		{
			set_param_src(i, -1);
		}
	}
	_preset_mgr.listen_for_modification(listen_flag);
}

bool MPCMgr::is_param_connected(int param) const
{
	return get_param_src(param) >= 0;
}

int MPCMgr::get_param_src(int param) const
{
	if (!is_param_midi(param))
	{
		return -1;
	}
	return _layer_arr[size_t(param)]->conv_src(get_setting(param, Setting_SRC));
}

void MPCMgr::set_param_src(int param, int src)
{
	// -1 passes and disconnects. A source out of range leaves the present connection as it is.
	if (src >= -1 && src < get_nbr_src())
	{
		set_setting(param, Setting_SRC, src);
	}
}

double MPCMgr::get_param_sens(int param) const
{
	return is_param_midi(param) ? get_setting(param, Setting_SENS) : 0.0;
}

void MPCMgr::set_param_sens(int param, double sens)
{
	// Clamping would let a NaN through and turn an infinity into a limit, so both are refused
	// first; a finite 5 becomes 4.
	if (std::isfinite(sens))
	{
		set_setting(param, Setting_SENS, std::clamp(sens, -MAX_SENS, MAX_SENS));
	}
}

int MPCMgr::get_param_curve(int param) const
{
	// The setting is written through a normalised float, so a curve may read back slightly below
	// its whole number; truncation would then give the curve before it.
	return is_param_midi(param) ? basic::round_int(get_setting(param, Setting_CURVE)) : 0;
}

void MPCMgr::set_param_curve(int param, int curve)
{
	if (curve >= 0 && curve < NBR_CURVES)
	{
		set_setting(param, Setting_CURVE, curve);
	}
}

void MPCMgr::apply_preset(PresetDesc const& desc)
{
	// Parameters the preset does not name end up without a source; their sensitivity and curve
	// stay as they were.
	disconnect_all_params();
	const bool listen_flag = _preset_mgr.is_listening_for_modification();
	_preset_mgr.listen_for_modification(false);
	for (int k = 0; k < desc.get_nbr_midi_mod(); ++k)
	{
		PresetDescMidiMod const& mm = desc.get_midi_mod(k);
		const int p = mm.get_param();
		if (is_param_midi(p))
		{
			// The setters check each value by itself: a source out of range leaves the parameter
			// disconnected, while a bad sensitivity or curve keeps the old one. If two entries
			// name one parameter, the later one's valid values win.
			set_param_src(p, mm.get_src());
			set_param_sens(p, mm.get_lvl());
			set_param_curve(p, mm.get_curve());
		}
	}
	_preset_mgr.listen_for_modification(listen_flag);
	// Sent once, after all entries are in place and listening is back to its former state.
	_preset_mgr.notify_preset_modification();
}

// Does not check param: callers must have made sure with is_param_midi, or the slot may be null or
// out of range.
double MPCMgr::get_setting(int param, Setting setting) const
{
	return _layer_arr[size_t(param)]->use_mc_param(setting).get_val();
}

void MPCMgr::set_setting(int param, Setting setting, double val)
{
	if (!is_param_midi(param))
	{
		return;
	}
	const float norm = _layer_arr[size_t(param)]->use_mc_param(setting).normalize_val(val);
	// With preset_param_index 10 the first layer index is 11, so the curve of parameter 2 is
	// hidden parameter 11 + 6 + 2 = 19.
	_hp_cmd.set_param(_first_layer_index + 3 * param + int(setting), norm);
}

}  // namespace mppi
