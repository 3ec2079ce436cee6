#pragma once

#include "basic/SharedPtr.h"
#include "mppi/host/DspInterface.h"
#include "mppi/params/TimeUnit.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mppi
{

class FullLfoParamBase;
class LfoParamBase;
class MidiModParam;
class NormalizedParamInterface;
class TempoParamBase;

// The DSP part's parameter registry: a parameter's index is its order of
// registration, everywhere (programs, host, MIDI, editor). Also keeps the
// shared time unit and the objects that follow the tempo or own an LFO.
// A virtual base of the DSP root, next to DspInterface. The lists change only
// while audio is stopped (init, restore); afterwards any thread reads them.
class PluginInternal : public virtual DspInterface
{
public:
	typedef basic::SharedPtr<NormalizedParamInterface> ParamSPtr;

	PluginInternal();
	PluginInternal(PluginInternal const& other) = delete;
	PluginInternal& operator=(PluginInternal const& other) = delete;
	~PluginInternal() override;

	// The registry shares ownership until restore_plugin_internal or its end.
	virtual void register_param(ParamSPtr param);
	// The same for a caller that knows the parameter's class: midi_ptr is the
	// parameter as a MidiModParam, or null when it is none. No run-time cast.
	void register_param_as(ParamSPtr const& param, MidiModParam* midi_ptr);
	// The index the next register_param gives.
	int get_next_param_id() const { return int(_param_list.size()); }
	// index from 0 to get_next_param_id() - 1; not checked.
	NormalizedParamInterface& use_param(int index) const { return *_param_list[size_t(index)]; }
	// Null when parameter index is not MIDI-modulatable; index not checked.
	MidiModParam* use_midi_mod_param(int index) const { return _midi_param_list[size_t(index)]; }

	virtual TimeUnit& get_time_unit() { return _time_unit; }
	TimeUnit const& get_time_unit() const { return _time_unit; }

	virtual void register_tempo(TempoParamBase& obj);
	// Calls update_time on every tempo object in registration order, after a
	// new tempo is in the shared time unit.
	void update_tempo_obj();

	// LFOs whose phases are stored with programs.
	virtual void register_lfo(LfoParamBase& obj);
	virtual int get_nbr_lfo() const { return int(_lfo_list.size()); }
	// index below get_nbr_lfo(); not checked.
	virtual LfoParamBase& use_lfo(long index) { return *_lfo_list[size_t(index)]; }
	virtual LfoParamBase const& use_lfo(long index) const { return *_lfo_list[size_t(index)]; }

	// LFOs that follow the tempo by themselves.
	virtual void register_lfo(FullLfoParamBase& obj);
	virtual void update_tempo_lfos();

	// Folder of the plug-in's persistent keys: maker, then plug-in name.
	virtual std::string get_pref_path() const;

	// Drops every registered parameter and empties the lists; the time unit
	// keeps its state.
	void restore_plugin_internal();

protected:
	// DspInterface: the registered parameters' normalized values, in index
	// order; name, flags and extra bytes are left alone.
	void do_get_program_parameters(ProgramSlot& prog) override;

private:
	std::vector<ParamSPtr> _param_list;
	std::vector<FullLfoParamBase*> _full_lfo_list;
	std::vector<TempoParamBase*> _tempo_list;
	std::vector<LfoParamBase*> _lfo_list;
	std::vector<MidiModParam*> _midi_param_list;
	TimeUnit _time_unit;
};

}  // namespace mppi
