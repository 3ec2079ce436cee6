/*
 * Registers five hidden settings and carries their changes to the Varnix manager. A changed
 * setting or tempo only raises an atomic flag; the next tick takes it and update_param sends
 * everything again, whichever value changed. The parameters are shared with the hidden layer, so
 * this object withdraws as their observer on restore and on destruction.
 */
#include "mppi/varnix/VarnParamMgr.h"

#include "basic/round_int.h"
#include "mppi/hidden/HPDspMgrInterface.h"
#include "mppi/varnix/ParamMKbdMidiCh.h"
#include "mppi/varnix/ParamMKbdMode.h"
#include "mppi/varnix/ParamMKbdSensit.h"
#include "mppi/varnix/ParamMKbdTime.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/modulation/take_flag.h"
#include "mppi/varnix/VarnAlgoMgrMultiInterface.h"
#include "mppi/varnix/VarnKbdOffset.h"

#include <algorithm>

namespace mppi
{

namespace
{

typedef ParamMKbdTime<TimeUnit::BasicUnitType_BEAT> ParamTime;

constexpr int KEYS_PER_OCTAVE = 12;
constexpr int OFFSET_OFF = -1;
constexpr int OFFSET_ALL = -2;

}  // namespace

VarnParamMgr::VarnParamMgr(VarnAlgoMgrMultiInterface& mgr)
:	_mgr(mgr)
{
}

VarnParamMgr::~VarnParamMgr()
{
	// Covers destruction without restore: no parameter may keep a pointer to a dead observer.
	detach_params();
}

void VarnParamMgr::init(PluginInternal& registry, HPDspMgrInterface& layer, int default_offset, bool loop)
{
	_loop_flag = loop;
	TimeUnit& time_unit = registry.get_time_unit();

	// The typed pointer is kept beside the shared one for the init call at the end.
	auto* mode_ptr = new ParamMKbdMode(_mgr);
	ParamSPtr mode_sptr(mode_ptr);
	ParamSPtr chn_sptr(new ParamMKbdMidiCh);
	ParamSPtr offset_sptr(loop ? static_cast<VarnKbdOffset*>(new ParamMKbdOffsetLoop) : new ParamMKbdOffset);
	ParamSPtr sensit_sptr(new ParamMKbdSensit);
	auto* time_ptr = new ParamTime;
	ParamSPtr time_sptr(time_ptr);

	// The order must match the Param_ indices: a position here becomes the index in _param_arr,
	// and update_param casts by index.
	ParamSPtr* const sptr_arr[Param_NBR_ELT] = { &mode_sptr, &chn_sptr, &offset_sptr, &sensit_sptr, &time_sptr };
	for (ParamSPtr* sptr_ptr : sptr_arr)
	{
		// All are registered before any is stored or observed, so if one throws, no parameter
		// points back to this object.
		layer.register_param(*sptr_ptr);
	}
	for (int index = 0; index < Param_NBR_ELT; ++index)
	{
		_param_arr[index] = *sptr_arr[index];
		_param_arr[index]->set_observer(this);
	}
	_time_unit_ptr = &time_unit;

	// init neither sets through do_set_val nor notifies: the manager keeps its
	// own settings until something changes.
	mode_ptr->init(DEFAULT_MODE, 0);
	_param_arr[Param_CHANNEL]->init(DEFAULT_CHANNEL, 0);
	_param_arr[Param_OFFSET]->init(default_offset, 0);
	_param_arr[Param_SENSIT]->init(DEFAULT_SENSIT, 0);
	time_ptr->init(DEFAULT_TIME, 0, time_unit);
}

void VarnParamMgr::tick()
{
	// Cleared before the values are read: a change landing meanwhile is
	// applied at the latest on the next tick.
	if (take_flag(_changed_flag))
	{
		update_param();
	}
}

void VarnParamMgr::update_param()
{
	// Nothing to send before init or after restore.
	if (!_param_arr[Param_MODE] || _time_unit_ptr == nullptr)
	{
		return;
	}
	auto const& mode_param = static_cast<ParamMKbdMode const&>(*_param_arr[Param_MODE]);
	auto const& offset_param = static_cast<VarnKbdOffset const&>(*_param_arr[Param_OFFSET]);

	// Plain values are stored unclamped: keep each within its parameter's range.
	const int mode = std::clamp(basic::round_int(mode_param.get_val()), 0, mode_param.get_nbr_modes() - 1);
	const int chn = std::clamp(basic::round_int(_param_arr[Param_CHANNEL]->get_val()), -1, ParamMKbdMidiCh::NBR_CHN - 1);
	const int offset = std::clamp(basic::round_int(offset_param.get_val()), offset_param.get_min_offset(), VarnKbdOffset::MAX_OFFSET);
	const float sensit = float(std::clamp(_param_arr[Param_SENSIT]->get_val(), 0.0, 1.0));
	const double beats = std::clamp(_param_arr[Param_TIME]->get_val(), 0.0, ParamTime::MAX_BEATS);
	// The setting is in beats but the manager takes seconds, so this result depends on the tempo.
	const float sec = float(_time_unit_ptr->convert_beats_to_time(beats));

	if (offset == OFFSET_OFF)
	{
		// Base key and loop mode keep their last values while the zone is off.
		_mgr.do_set_activity(false);
	}
	else if (offset == OFFSET_ALL)
	{
		_mgr.do_set_activity(true);
		_mgr.do_set_kbd_loop(true);
	}
	else
	{
		// Offset 3 puts the base key at note 36. Activity comes last, so a zone switched on here
		// starts with its new bounds.
		_mgr.do_set_base_key(KEYS_PER_OCTAVE * offset);
		_mgr.do_set_kbd_loop(false);
		_mgr.do_set_activity(true);
	}
	// The remaining settings are sent even when the zone is off.
	_mgr.do_set_mode(mode);
	_mgr.do_set_channel(chn);
	_mgr.do_set_sensitivity(sensit);
	_mgr.do_set_max_morph_time(sec);
}

void VarnParamMgr::notify(NotifierInterface& /*src*/)
{
	// Several changes between two ticks collapse into one update.
	_changed_flag.store(true, std::memory_order_release);
}

void VarnParamMgr::update_time()
{
	// The beats stay the same, but their length in seconds has to be computed again.
	_changed_flag.store(true, std::memory_order_release);
}

void VarnParamMgr::restore()
{
	// Must precede the release below, which drops the pointers needed to reach the parameters.
	detach_params();
	for (ParamSPtr& param_sptr : _param_arr)
	{
		param_sptr = ParamSPtr();
	}
	_time_unit_ptr = nullptr;
}

// The layer may outlive this manager with the parameters.
void VarnParamMgr::detach_params()
{
	for (ParamSPtr& param_sptr : _param_arr)
	{
		// Skips empty slots and leaves a parameter alone if another observer has since taken it
		// over.
		if (param_sptr && param_sptr->get_observer() == this)
		{
			param_sptr->set_observer(nullptr);
		}
	}
}

}  // namespace mppi
