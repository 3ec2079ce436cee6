#pragma once

#include "basic/SharedPtr.h"
#include "mppi/TimeUnit.h"

#include <cstddef>
#include <vector>

namespace mppi
{

class LfoParamBase;
class NormalizedParamInterface;
class TempoParamBase;

// The DSP part's parameter registry: a parameter's index is its order of
// registration. Also keeps the shared time unit and the objects that follow the
// tempo or own an LFO. Filled during initialisation, read on every thread.
class PluginInternal
{
public:
	typedef basic::SharedPtr<NormalizedParamInterface> ParamSPtr;

	PluginInternal() = default;
	PluginInternal(PluginInternal const& other) = delete;
	PluginInternal& operator=(PluginInternal const& other) = delete;
	virtual ~PluginInternal() = default;

	// The registry keeps the reference until it is destroyed.
	void register_param(ParamSPtr param);
	// The index the next register_param gives.
	int get_next_param_id() const { return int(_param_list.size()); }
	// index from 0 to get_next_param_id() - 1; not checked.
	NormalizedParamInterface& use_param(int index) const { return *_param_list[size_t(index)]; }

	TimeUnit& get_time_unit() { return _time_unit; }
	TimeUnit const& get_time_unit() const { return _time_unit; }

	void register_tempo(TempoParamBase& obj);
	// Calls update_time on every tempo object in registration order, after a
	// new tempo is in the shared time unit.
	void update_tempo_obj();

	void register_lfo(LfoParamBase& obj);
	int get_nbr_lfo() const { return int(_lfo_list.size()); }
	LfoParamBase& use_lfo(int index) const { return *_lfo_list[size_t(index)]; }

private:
	std::vector<ParamSPtr> _param_list;
	TimeUnit _time_unit;
	std::vector<TempoParamBase*> _tempo_list;
	std::vector<LfoParamBase*> _lfo_list;
};

}  // namespace mppi
