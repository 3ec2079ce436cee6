/*
 * Turns changes of a parameter's hidden settings into a connection for the audio thread. init
 * creates and registers the settings and makes the layer their observer; notify then reads them,
 * publishes the values through the base class and tells the preset manager.
 */
#include "mppi/midi/MPCParamLayer.h"

#include "basic/round_int.h"
#include "mppi/hidden/HPDspMgrInterface.h"
#include "mppi/midi/MPCInterface.h"
#include "mppi/midi/MPCPresetMgrInterface.h"
#include "mppi/midi/ParamMPCCurve.h"
#include "mppi/midi/ParamMPCMidiSrc.h"
#include "mppi/midi/ParamMPCSensibility.h"

namespace mppi
{

template <class Src, class Curve>
MPCParamLayer<Src, Curve>::~MPCParamLayer()
{
	// The hidden-parameter manager may outlive the layer.
	for (auto& setting : _setting_arr)
	{
		// Empty when init never ran.
		if (setting)
		{
			setting->set_observer(nullptr);
		}
	}
}

template <class Src, class Curve>
void MPCParamLayer<Src, Curve>::init(HPDspMgrInterface& hp_mgr, MPCInterface& mpc, ModChannelContainerInterface& chn_container, MPCPresetMgrInterface& preset_mgr)
{
	_mpc_ptr = &mpc;
	_preset_mgr_ptr = &preset_mgr;
	set_channel_container(chn_container);

	// Each takes the count of the empty holder it replaces: a plug-in makes
	// over a thousand layers at open.
	_setting_arr[Setting_CURVE].reset(new Curve);
	_setting_arr[Setting_SENS].reset(new ParamMPCSensibility);
	_setting_arr[Setting_SRC].reset(new Src);
	// Array order decides the registration order: source, sensitivity, curve, whatever the order
	// of creation above.
	for (auto& setting : _setting_arr)
	{
		hp_mgr.register_param(setting);
		setting->set_observer(this);
	}
	_setting_arr[Setting_CURVE]->init(0.0, 0);
	_setting_arr[Setting_SENS]->init(0.0, 0);
	_setting_arr[Setting_SRC]->init(-1.0, 0);
}

template <class Src, class Curve>
void MPCParamLayer<Src, Curve>::notify(NotifierInterface& /*src*/)
{
	const int curve = basic::round_int(_setting_arr[Setting_CURVE]->get_val());
	const int src = conv_src(_setting_arr[Setting_SRC]->get_val());
	const float sens = float(_setting_arr[Setting_SENS]->get_val());
	publish_change(src, curve, sens);
	_preset_mgr_ptr->notify_preset_modification();
}

// The method bodies are visible only here, so another pair of Src and Curve needs its own line or
// fails to link.
template class MPCParamLayer<ParamMPCMidiSrc, ParamMPCCurve>;

}  // namespace mppi
