/*
 * Keeps one host parameter's value up to date from its smoothed base, LFO, envelope and MIDI
 * modulation. bind registers the parts and hooks up the notifications; notify then only sets marks
 * and wakes the ticking side. tick_parts takes those marks, advances the parts and calls
 * update_val, which leaves its result through store_val. The marks are atomic because changes can
 * come from other threads than the audio thread.
 */
#include "synth/params/FullJxvParamBase.h"

#include "mppi/modulation/MidiModParam.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModProbeInterface.h"
#include "mppi/modulation/ModWakeFlag.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/modulation/take_flag.h"
#include "synth/params/JxvParamMapInterface.h"
#include "synth/params/MutationRuleSinkInterface.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// The base name of the settings is read from this many characters.
constexpr int NAME_LEN = 128;

// The modulation settings' shared rules; the other settings of the block keep
// the rule they have.
void setup_mutation_rules(MutationRuleSinkInterface& mgr, int id)
{
	// Offsets count from the description's own number. With id 406 the LFO period is 407 and its
	// amplitude 408, the envelope amplitude 413 and its times 414, 415, 416 and 418.
	mgr.setup_mutator_default_lfo_per(id + 1);
	mgr.setup_mutator_default_lfo_amp(id + 2);
	mgr.setup_mutator_default_adsr_amp(id + 7);
	for (int offset : { 8, 9, 10, 12 })
	{
		mgr.setup_mutator_default_adsr_time(id + offset);
	}
}

}  // namespace

FullJxvParamBase::FullJxvParamBase()
{
	// All three flags report to this object's notify, which tells them apart by address.
	_lfo_change_flag.set_notified(this);
	_adsr_change_flag.set_notified(this);
	_mod_change_flag.set_notified(this);
}

FullJxvParamBase::~FullJxvParamBase()
{
	// The description is shared and may outlive this object, so its pointers back to here are
	// removed.
	mppi::NormalizedParamInterface* param_ptr = _param_sptr.get();
	if (param_ptr == nullptr)
	{
		return;
	}
	// Another observer may have taken the place since bind, and that one is left alone.
	if (param_ptr->get_observer() == this)
	{
		param_ptr->set_observer(nullptr);
	}
	if (auto* midi_ptr = dynamic_cast<mppi::MidiModParam*>(param_ptr))
	{
		midi_ptr->set_notified_for_mod_change(nullptr);
	}
}

bool FullJxvParamBase::bind(ParamSPtr param_sptr, mppi::PluginInternal& registry, int level_offset, mppi::ModChannel& chn)
{
	JxvParamMapInterface& map = dynamic_cast<JxvParamMapInterface&>(registry);
	// A second registration would give the description a second number.
	if (is_bound() || param_sptr.get() == nullptr)
	{
		return false;
	}
	mppi::NormalizedParamInterface& param = *param_sptr;
	const int level = level_offset + param.get_automation_level();
	_time_unit_ptr = &registry.get_time_unit();
	char name_0[NAME_LEN + 1];
	param.get_name(name_0, sizeof(name_0));
	const std::string name(name_0);

	_param_sptr = param_sptr;
	// notify compares its source with this pointer to recognise a new base value, so it is set
	// before the observer is hooked up below.
	_param_notifier_ptr = &param;
	// The number is read before register_param uses it up. The LFO then registers ahead of the
	// envelope, which gives the settings the order that setup_mutation_rules counts on.
	const int id = registry.get_next_param_id();
	registry.register_param(param_sptr);
	_lfo_mod.init(name, LFO_FLAGS, registry, level);
	_adsr_mod.init(name, registry, level, true);
	chn.add_dest(&_adsr_mod.use_dest(0));
	chn.add_dest(&_lfo_mod.use_dest(0));

	_inertia.set_inertia_time(0);
	_inertia.set_val(param.get_norm_val());
	registry.register_lfo(static_cast<mppi::LfoParamBase&>(*this));
	registry.register_tempo(static_cast<mppi::TempoParamBase&>(*this));

	param.set_observer(this);
	_lfo_mod.set_observer(&_lfo_change_flag);
	_adsr_mod.set_observer(&_adsr_change_flag);
	if (auto* midi_ptr = dynamic_cast<mppi::MidiModParam*>(&param))
	{
		midi_ptr->set_notified_for_mod_change(&_mod_change_flag);
	}
	map.map_jxv_param(param, *this);
	if (MutationRuleSinkInterface* mgr_ptr = map.use_mutation_rule_sink())
	{
		setup_mutation_rules(*mgr_ptr, id);
	}
	return true;
}

// For callers that already have the normalized value; the other form marks it as still to be
// worked out.
void FullJxvParamBase::store_val(double val, float val_norm, float midi_mod)
{
	_mod_val = val;
	_mod_val_norm = val_norm;
	_midi_mod = midi_mod;
	_norm_lazy_flag = false;
}

void FullJxvParamBase::store_val(double val, float midi_mod)
{
	_mod_val = val;
	_midi_mod = midi_mod;
	_norm_lazy_flag = true;
}

void FullJxvParamBase::update_time()
{
	// Each wrapper converts its times and raises its change flag.
	_lfo_mod.update_time();
	_adsr_mod.update_time();
}

void FullJxvParamBase::set_phase(float phase)
{
	// Wakes here because notify does not wake for the LFO's flag.
	_lfo_mod.set_phase(phase);
	wake();
}

double FullJxvParamBase::get_cur_phase() const
{
	return _lfo_mod.get_cur_phase();
}

// The description's value is not read here: the audio thread reads it at its
// next tick, so a later change can only replace it, never be lost.
void FullJxvParamBase::notify(mppi::NotifierInterface& src)
{
	// Only the description can bring a new base; the other sources just ask for the value to be
	// computed again.
	if (&src == _param_notifier_ptr)
	{
		_base_changed_flag.store(true, std::memory_order_release);
	}
	_change_flag.store(true, std::memory_order_release);
	// A running LFO or envelope tells at every tick of this parameter, which
	// keeps it busy anyway; their changes from outside wake by themselves.
	if (&src != &_lfo_change_flag && &src != &_adsr_change_flag)
	{
		wake();
	}
	notify_observer();
}

void FullJxvParamBase::update_val()
{
	mppi::NormalizedParamInterface const& param = use_param();
	const float lfo = _lfo_mod.get_mod_val();
	const float env = _adsr_mod.get_mod_val();
	const float midi_mod = param.get_mod(-1);
	// The sum is clamped, not its parts, so they can offset each other: 0.5 + 0.3 + 0.4 - 0.1 =
	// 1.1 is held at 1, while 0.8 + 0.5 - 0.6 stays 0.7.
	const float y = std::clamp(get_base_norm() + lfo + env + midi_mod, 0.0f, 1.0f);
	store_val(param.denormalize_val(y), y, midi_mod);
}

// The true form may leave out work: it passes over an LFO or envelope at rest, and puts off the
// update while the value is unread and the LFO alone is moving. The false form ticks both parts
// and updates whenever something changed.
template <bool SKIP_REST_FLAG>
void FullJxvParamBase::tick_parts(long nbr_spl)
{
	if (SKIP_REST_FLAG && _value_unread_flag && is_lfo_alone_moving())
	{
		_lfo_mod.tick_untold(int(nbr_spl));
		// The debt is paid by the next tick that gets past this branch, even if no change mark is
		// up by then.
		_update_owed_flag = true;
		return;
	}
	// A new base value always updates in this tick, even when its own change
	// mark was already taken by the previous tick's update.
	bool update_flag = _update_owed_flag;
	_update_owed_flag = false;
	// The mark is taken before the value is read. A value set in between raises the mark again and
	// is read once more at the next tick.
	if (mppi::take_flag(_base_changed_flag))
	{
		_inertia.set_val(use_param().get_norm_val());
		update_flag = true;
	}
	if (! SKIP_REST_FLAG || ! _lfo_mod.is_at_rest())
	{
		_lfo_mod.tick(int(nbr_spl));
	}
	if (! SKIP_REST_FLAG || ! _adsr_mod.is_at_rest())
	{
		_adsr_mod.tick(int(nbr_spl));
	}
	// Asked before the ramp advances, because the step that ends the ramp still moves the value
	// and has to be computed and reported.
	const bool ramp_flag = _inertia.is_ramping();
	if (ramp_flag)
	{
		_inertia.tick(nbr_spl);
		update_flag = true;
	}
	// Taken before the update: a change made meanwhile is recomputed next time.
	if (mppi::take_flag(_change_flag) || update_flag)
	{
		update_val();
	}
	_lfo_change_flag.hand_over();
	_adsr_change_flag.hand_over();
	_mod_change_flag.hand_over();

	// Passed as a function because the normalized value may still have to be worked out from the
	// plain one.
	_main_probe_slot.tick_by(int(nbr_spl), [this] { return std::clamp(get_mod_val_norm(), 0.0f, 1.0f); }, 1.0f);
	_midi_probe_slot.tick(int(nbr_spl), _midi_mod, 1.0f);
	if (ramp_flag)
	{
		// The steps of a ramp come from no outside notification, so the observer is told here at
		// each of them.
		notify_observer();
	}
}

template void FullJxvParamBase::tick_parts<true>(long nbr_spl);
template void FullJxvParamBase::tick_parts<false>(long nbr_spl);

// The smoother gets the default now instead of at the next tick, and clear_buffers then ends any
// ramp this has started. The LFO and envelope take their defaults before their times are converted
// again.
void FullJxvParamBase::set_default_state(double val)
{
	mppi::NormalizedParamInterface& param = use_param();
	param.set_val(val);
	_inertia.set_val(param.get_norm_val());
	_lfo_mod.set_default_state();
	_adsr_mod.set_default_state();
	update_time();
	clear_buffers();
}

void FullJxvParamBase::clear_buffers()
{
	_inertia.finish_ramp();
	_change_flag.store(true, std::memory_order_release);
	notify_observer();
	_lfo_mod.clear_buffers();
	_adsr_mod.clear_buffers();
	// Raised whether or not a setting changed, so that the flags' owners see the reset. The wake
	// below makes sure a tick follows to take the marks.
	_lfo_change_flag.set();
	_adsr_change_flag.set();
	_mod_change_flag.set();
	wake();
}

void FullJxvParamBase::set_wake(mppi::ModWakeFlag* wake_ptr)
{
	// May be null, in which case wake does nothing. The closing wake gives changes marked before
	// the flag was attached their tick.
	_wake_ptr = wake_ptr;
	_lfo_mod.set_wake(wake_ptr);
	_adsr_mod.set_wake(wake_ptr);
	_main_probe_slot.set_wake(wake_ptr);
	_midi_probe_slot.set_wake(wake_ptr);
	wake();
}

void FullJxvParamBase::wake()
{
	if (_wake_ptr != nullptr)
	{
		_wake_ptr->raise();
	}
}

void FullJxvParamBase::set_sample_freq(float fs)
{
	_lfo_mod.set_sample_freq(fs);
	_adsr_mod.set_sample_freq(fs);
	_inertia.set_sample_freq(fs);
}

void FullJxvParamBase::set_inertia_time(float t)
{
	_inertia.set_inertia_time(t);
}

void FullJxvParamBase::set_poly_mode(bool poly_flag)
{
	// A description without MIDI modulation skips this step, and the LFO and envelope still get
	// the mode.
	if (auto* midi_ptr = dynamic_cast<mppi::MidiModParam*>(_param_sptr.get()))
	{
		midi_ptr->set_poly_mode(poly_flag);
	}
	_lfo_mod.set_poly_mode(poly_flag);
	_adsr_mod.set_poly_mode(poly_flag);
}

bool FullJxvParamBase::is_mod_active() const
{
	// Sizes are added without their signs, so opposite modulations do not cancel: 0.3 and -0.3
	// count as 0.6. An absent LFO depth or envelope amount counts as nothing.
	float sum = std::fabs(use_param().get_mod(-1));
	if (mppi::ParamLfoDepth const* depth_ptr = _lfo_mod.use_param_depth())
	{
		sum += float(std::fabs(depth_ptr->get_mod_val(-1)));
	}
	if (mppi::ParamAdsrAmt const* amt_ptr = _adsr_mod.use_param_amt())
	{
		sum += float(std::fabs(amt_ptr->get_mod_val(-1)));
	}
	return sum >= MOD_ACTIVE_MIN;
}

void FullJxvParamBase::set_main_probe(mppi::ModProbeInterface& probe)
{
	_main_probe_slot.attach(probe);
}

void FullJxvParamBase::remove_main_probe()
{
	_main_probe_slot.detach();
}

void FullJxvParamBase::set_midi_probe(mppi::ModProbeInterface& probe)
{
	_midi_probe_slot.attach(probe);
}

void FullJxvParamBase::remove_midi_probe()
{
	_midi_probe_slot.detach();
}

void FullJxvParamBase::compute_min_max(double& val_min, double& val_max) const
{
	mppi::NormalizedParamInterface const& param = use_param();
	const double a = param.denormalize_val(0);
	const double b = param.denormalize_val(1);
	// A falling mapping has its larger value at 0, hence the sorting: ends of 10 and 2 give the
	// range 2 to 10. Only the ends are looked at, so the mapping is taken to be monotonic.
	val_min = std::min(a, b);
	val_max = std::max(a, b);
}
