#include "synth/engine/MasterChangeFlag.h"

#include "synth/params/FullJxvParamBase.h"

void MasterChangeFlag::watch(FullJxvParamBase const& master)
{
	_value_ptr = &master.use_param();
	_lfo_ptr = &master.use_lfo_mod();
	_env_ptr = &master.use_adsr_mod();
}

void MasterChangeFlag::notify(mppi::NotifierInterface& sender)
{
	if (_value_ptr == nullptr)
	{
		NotificationFlagCascade::notify(sender);
		return;
	}
	const uint32_t value_cnt = _value_ptr->get_change_count();
	const uint32_t lfo_cnt = _lfo_ptr->get_settings_count();
	const uint32_t env_cnt = _env_ptr->get_settings_count();
	constexpr auto RLX = std::memory_order_relaxed;
	if (   value_cnt == _passed_value_cnt.load(RLX)
	    && lfo_cnt == _passed_lfo_cnt.load(RLX)
	    && env_cnt == _passed_env_cnt.load(RLX))
	{
		return;
	}
	// Raised before the counts are kept: a notification that finds its
	// count kept comes after a raise that read it.
	NotificationFlagCascade::notify(sender);
	_passed_value_cnt.store(value_cnt, RLX);
	_passed_lfo_cnt.store(lfo_cnt, RLX);
	_passed_env_cnt.store(env_cnt, RLX);
}
