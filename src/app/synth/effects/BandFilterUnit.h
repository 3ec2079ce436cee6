#pragma once

#include "jx_lib/DualFilterModule.h"
#include "jx_lib/FilterModule.h"
#include "mppi/host/NotificationFlag.h"
#include "mppi/host/NotifierInterface.h"
#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamTickSet.h"
#include "synth/effects/ScratchBufArray.h"

#include <cstdint>

class BandsLinkStage;
class BandsPathStage;
namespace jx_lib
{
class ParamVoiceFiltType;
}
namespace mppi
{
class ModChannel;
class PluginInternal;
class TimeUnit;
}

// The band's multi-type filter, in place on its work row. A type change
// crossfades inside the dual filter module. With the frequency link on, the
// cutoff follows band 1's. Its observer (band 1 only) is the link stage's
// frequency relay.
class BandFilterUnit : public mppi::NotifierInterface
{
public:
	static constexpr float INERTIA_TIME = 0.05f;
	static constexpr double DEFAULT_FREQ = 20480;
	static constexpr double DEFAULT_FATNESS = 0.5;
	static constexpr double DEFAULT_RESO = 0.25;
	static constexpr double DEFAULT_TYPE = 4;

	BandFilterUnit() = default;
	~BandFilterUnit() override = default;

	// Throws std::bad_cast when the registry is not the synthesizer's DSP root.
	int init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsLinkStage& link, BandsPathStage& path, mppi::ModChannel& chn, int band);
	void set_sample_freq(float fs);

	void process_block(long len);
	// The biquad breed when it alone runs the next block (no type change
	// under way), brought up to date as process_block would; null otherwise.
	jx_lib::FilterBreedBiquad* find_biquad_breed()
	{
		jx_lib::FilterModule* m = _filter.use_steady_module();
		return (m == nullptr) ? nullptr : m->use_biquad_breed_for_block();
	}
	// After a caller ran the breed's steady stage over the block.
	void end_steady_block(jx_lib::FilterBreedBiquad& breed, long len)
	{
		breed.end_steady_stage();
		_spl_pos += len;
	}
	// force: reads the settings now and leaves the change flags to the update
	// after the next tick, which reads the ticked values.
	void update_params(bool force);
	void tick(long len)
	{
		begin_part();
		_tick_set.tick(len);
		take_told();
	}
	// The tick while its tick set is idle (is_tick_set_idle).
	void tick_idle()
	{
		begin_part();
		take_told();
	}
	void take_told()
	{
		// Unraised, the update would find nothing to take.
		if (_param_change_flag.get_state())
		{
			update_params(false);
		}
	}
	bool is_tick_set_idle() const { return _tick_set.is_idle(); }
	// A later part of the same span (SubBlockSpan): the rows start over,
	// the controls stay.
	void begin_part() { _spl_pos = 0; }
	void clear_buffers();
	void set_default_state();
	void update_time();
	void restore() {}

	// No type change under way, and a type whose silence stays silent
	// without running (the ring modulator's carrier runs on).
	bool can_sleep() const
	{
		if (_filter.is_crossfading() || _filter.is_change_pending())
		{
			return false;
		}
		return ! is_ring_mod(_filter.use_module(_filter.get_active_index()).get_type());
	}
	// Whether a silent band may take a type change without its sound: no
	// ring modulator now nor to come.
	bool can_skip() const
	{
		const int active = _filter.use_module(_filter.get_active_index()).get_type();
		const int incoming = _filter.use_module(_filter.get_incoming_index()).get_type();
		return ! is_ring_mod(active) && ! (_filter.is_crossfading() && is_ring_mod(incoming))
			&& ! (_filter.is_change_pending() && is_ring_mod(_filter.get_requested_type()));
	}
	// What process_block does but the sound, for a band whose filter is
	// silent and stays so (can_skip).
	void skip_block(long len);
	// Forgets the filter's tail.
	void sleep() { _filter.clear_buffers(); }
	// A tick would change nothing.
	bool is_idle() const { return _tick_set.is_idle() && ! _param_change_flag.get_state(); }
	// A change was told, the type's among them, which wakes no tick set.
	bool is_told() const { return _param_change_flag.get_state(); }
	void set_wake_parent(mppi::ModWakeFlag& parent) { _tick_set.set_wake_parent(parent); }

	double get_cur_freq_val() const { return _cutoff_param.get_mod_val(); }
	mppi::NotificationFlag& use_freq_link_notification() { return _param_change_flag; }

	FullJxvParam<ParModMulExp<100, 12> >& use_cutoff_param() { return _cutoff_param; }
	jx_lib::ParamVoiceFiltType& use_type_param() { return *_type_param; }
	jx_lib::DualFilterModule<jx_lib::FilterModule> const& use_filter() const { return _filter; }

private:
	bool is_ring_mod(int type) const
	{
		return _filter.use_module(0).get_filter_breed_from_filter_type(type) == jx_lib::FilterModule::FilterBreed_RING_MOD;
	}

	mppi::TimeUnit* _time_unit_ptr = nullptr;
	FullJxvParam<ParModMulExp<100, 12> > _cutoff_param;
	FullJxvParam<ParModAdditive<1, 1> > _reso_param;
	FullJxvParam<ParModAdditive<1, 1> > _fatness_param;
	// What a tick and a block read share a cache line with the tick set's
	// looks at rest, which come first in it.
	alignas(64) mppi::NotificationFlag _param_change_flag;
	ScratchBufArray* _buf_ptr = nullptr;
	BandsPathStage* _path_ptr = nullptr;
	int64_t _spl_pos = 0;
	int _band = -1;
	ParamTickSet _tick_set;
	jx_lib::ParamVoiceFiltType* _type_param = nullptr;
	BandsLinkStage* _link_ptr = nullptr;
	jx_lib::DualFilterModule<jx_lib::FilterModule> _filter;
	float _sample_freq = 0;
};
