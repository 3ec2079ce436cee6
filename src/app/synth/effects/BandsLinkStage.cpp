/*
 * Makes the other bands follow band 1 in frequency and delay time. A changed link setting, found
 * by update_params after a tick, or a change of band 1, passed on by a relay, fires the followers'
 * notifiers. No value travels with the notice: a follower asks for its own through get_link_freq
 * or get_link_delay_time, which read band 1's value at that moment.
 */
#include "synth/effects/BandsLinkStage.h"

#include "basic/round_int.h"
#include "jx_lib/ParamCutoffLinkFlag.h"
#include "jx_lib/ParamCutoffLinkMode.h"
#include "jx_lib/ParamCutoffLinkVal.h"
#include "jx_lib/ParamDlyTimeLinkFlag.h"
#include "mppi/host/PluginInternal.h"
#include "synth/effects/BandStage.h"
#include "synth/params/clear_param_now.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float RATIO_INERTIA = 0.05f;

bool is_on(mppi::NormalizedParamInterface const& param)
{
	return basic::round_int(param.get_val()) == 1;
}

}  // namespace

void BandsLinkStage::LinkNotificationFlag::notify(mppi::NotifierInterface& /*src*/)
{
	if (_mode == Mode_FREQ)
	{
		_stage.notify_freq_changed();
	}
	else
	{
		_stage.notify_delay_changed();
	}
}

BandsLinkStage::BandsLinkStage(mppi::PluginInternal& plugin)
:	_plugin(plugin)
,	_freq_relay(*this, Mode_FREQ)
,	_dly_relay(*this, Mode_DELAY)
{
}

int BandsLinkStage::init(BandStage** band_arr, int nbr_bands, mppi::ModChannel& chn)
{
	typedef FullJxvParamBase::ParamSPtr ParamSPtr;
	auto* dly_ptr = new jx_lib::ParamDlyTimeLinkFlag;
	ParamSPtr dly_sptr(dly_ptr);
	auto* freq_ptr = new jx_lib::ParamCutoffLinkFlag;
	ParamSPtr freq_sptr(freq_ptr);
	auto* mode_ptr = new jx_lib::ParamCutoffLinkMode;
	ParamSPtr mode_sptr(mode_ptr);
	auto* ratio_ptr = new jx_lib::ParamCutoffLinkVal;
	ParamSPtr ratio_sptr(ratio_ptr);
	for (auto* p : { &dly_sptr, &freq_sptr, &mode_sptr, &ratio_sptr })
	{
		(*p)->init(0.0, 0);
	}
	_plugin.register_param(dly_sptr);
	_plugin.register_param(freq_sptr);
	_plugin.register_param(mode_sptr);
	_ratio_param.init(ratio_sptr, _plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_tick_set.add(_ratio_param);
	_dly_link_param = dly_ptr;
	_freq_link_param = freq_ptr;
	_freq_link_mode_param = mode_ptr;

	dly_ptr->set_observer(&_dly_link_change_flag);
	freq_ptr->set_observer(&_freq_link_change_flag);
	// Switch and mode share one change flag, as update_params decodes them together.
	mode_ptr->set_observer(&_freq_link_change_flag);
	_ratio_param.set_observer(&_ratio_change_flag);
	_ratio_param.set_inertia_time(RATIO_INERTIA);

	_band_stage_arr = band_arr[0];
	_band_stage_arr->use_delay_link_notifier().set_observer(&_dly_relay);
	_band_stage_arr->use_freq_link_notifier().set_observer(&_freq_relay);
	// Notifier k serves band_arr[k + 1], since entry 0 is the leader; the smaller count keeps both
	// arrays in range.
	const int nbr_followers = std::min(nbr_bands - 1, int(NBR_FOLLOWERS));
	for (int k = 0; k < nbr_followers; ++k)
	{
		_freq_notifier_arr[k].set_observer(&band_arr[k + 1]->use_freq_link_notification());
		_dly_notifier_arr[k].set_observer(&band_arr[k + 1]->use_delay_link_notification());
	}
	return 0;
}

void BandsLinkStage::set_sample_freq(float fs)
{
	_ratio_param.clear_buffers();
	update_params(true);
	_ratio_param.set_sample_freq(fs);
}

// The order inside the conditions counts: the two link flags are reset even when forced, while
// force leaves the ratio's flag set, so that the update after the next tick takes the ticked
// ratio.
void BandsLinkStage::update_params(bool force)
{
	bool dly_flag = false;
	bool freq_flag = false;
	if (_dly_link_change_flag.read_and_reset() || force)
	{
		_dly_link_flag = is_on(*_dly_link_param);
		dly_flag = true;
	}
	if (_freq_link_change_flag.read_and_reset() || force)
	{
		_freq_link_flag = is_on(*_freq_link_param);
		_freq_link_harmonic_flag = (basic::round_int(_freq_link_mode_param->get_val()) == 0);
		freq_flag = true;
	}
	if (force || _ratio_change_flag.read_and_reset())
	{
		_ratio = float(_ratio_param.get_mod_val());
		freq_flag = true;
	}
	// Fired once, after the settings are decoded, however many of switch, mode and ratio changed.
	if (freq_flag)
	{
		for (auto& n : _freq_notifier_arr)
		{
			n.fire();
		}
	}
	if (dly_flag)
	{
		for (auto& n : _dly_notifier_arr)
		{
			n.fire();
		}
	}
}

void BandsLinkStage::tick(int len)
{
	// Idle, the tick and the update would find nothing to take.
	if (is_idle())
	{
		return;
	}
	_tick_set.tick(len);
	update_params(false);
}

void BandsLinkStage::clear_buffers()
{
	clear_param_now(_ratio_param);
	update_params(true);
}

void BandsLinkStage::update_time()
{
	_ratio_param.update_time();
	update_params(true);
}

void BandsLinkStage::set_default_state()
{
	_ratio_param.clear_buffers();
	update_params(true);
	_dly_link_param->set_val(0.0);
	// The frequency link keeps its decoded state until its next change.
	_freq_link_param->init(0.0, 0);
	_freq_link_mode_param->init(0.0, 0);
	_ratio_param.set_default_state(0.0);
}

// Band index 0 has factor 1 in each mode. From 440 Hz at index 2, harmonic mode with ratio 1 gives
// 2^2 and 1760 Hz; linear mode with ratio 0.5 gives 2 and 880 Hz.
float BandsLinkStage::compute_linked_freq(float freq, int band) const
{
	double m = 1;
	if (_freq_link_harmonic_flag)
	{
		m = std::exp(band * double(_ratio) * std::log(2.0));
	}
	else if (_ratio >= 0)
	{
		m = 1 + band * double(_ratio);
	}
	else
	{
		// Below zero the slope is a quarter, so ratio -1 at index 3 gives 0.25; with the full
		// slope the factor would be 0 at index 1 already.
		m = 1 + 0.25 * band * double(_ratio);
	}
	return float(std::clamp(m * freq, double(MIN_FREQ), double(MAX_FREQ)));
}

float BandsLinkStage::get_link_freq(int band) const
{
	return compute_linked_freq(float(_band_stage_arr->get_cur_freq_val()), band);
}

double BandsLinkStage::get_link_delay_time(int band) const
{
	// Each index gets one more quarter of band 1's delay: from 0.5 s, index 0 gets 0.125 s and
	// index 3 the full 0.5 s.
	return double(float(_band_stage_arr->get_cur_delay_time())) * (band + 1) * 0.25;
}

void BandsLinkStage::notify_freq_changed()
{
	for (auto& n : _freq_notifier_arr)
	{
		n.fire();
	}
}

void BandsLinkStage::notify_delay_changed()
{
	for (auto& n : _dly_notifier_arr)
	{
		n.fire();
	}
}
