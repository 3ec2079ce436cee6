/*
 * Keeps the registration lists behind the parameter indices and walks them for tempo changes and
 * program snapshots. Each parameter adds one entry to the parameter list and one to the MIDI list,
 * so a single index reads both. Tempo objects and LFOs are held as plain pointers, not owned: they
 * have to stay alive for as long as the lists may be walked.
 */
#include "mppi/host/PluginInternal.h"

#include "mppi/modulation/FullLfoParamBase.h"
#include "mppi/modulation/LfoParamBase.h"
#include "mppi/modulation/MidiModParam.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/PluginInfo.h"
#include "mppi/host/ProgramSlot.h"
#include "mppi/host/PropName.h"
#include "mppi/params/TempoParamBase.h"

#include <algorithm>

namespace mppi
{

PluginInternal::PluginInternal()
{
	_time_unit.set_unit(TimeUnit::UnitType_MS);
	_time_unit.set_tempo(120.0);
}

// Out of line: the registered parameters are deleted where their type is complete.
PluginInternal::~PluginInternal() = default;

void PluginInternal::register_param(ParamSPtr param)
{
	// Null for a parameter of another class. The null still takes a slot, or later indices would
	// shift.
	MidiModParam* const midi_ptr = dynamic_cast<MidiModParam*>(param.get());
	register_param_as(param, midi_ptr);
}

void PluginInternal::register_param_as(ParamSPtr const& param, MidiModParam* midi_ptr)
{
	// Both lists grow together or not at all: they stay index-aligned. They
	// double when full, or the thousand parameters of a plug-in would each
	// copy the whole list.
	const size_t size = _param_list.size();
	// With room for one more in both lists, neither push_back below reallocates. The first
	// registration asks for 64 entries, a full list of 64 for 128.
	if (size == _param_list.capacity() || size == _midi_param_list.capacity())
	{
		const size_t cap = std::max(size * 2, size_t(64));
		_param_list.reserve(cap);
		_midi_param_list.reserve(cap);
	}
	_param_list.push_back(param);
	_midi_param_list.push_back(midi_ptr);
}

void PluginInternal::register_tempo(TempoParamBase& obj)
{
	_tempo_list.push_back(&obj);
}

void PluginInternal::update_tempo_obj()
{
	for (TempoParamBase* obj_ptr : _tempo_list)
	{
		obj_ptr->update_time();
	}
}

void PluginInternal::register_lfo(LfoParamBase& obj)
{
	_lfo_list.push_back(&obj);
}

void PluginInternal::register_lfo(FullLfoParamBase& obj)
{
	_full_lfo_list.push_back(&obj);
}

void PluginInternal::update_tempo_lfos()
{
	for (FullLfoParamBase* obj_ptr : _full_lfo_list)
	{
		obj_ptr->update_tempo();
	}
}

std::string PluginInternal::get_pref_path() const
{
	return PluginInfo::use_instance().company_name() + "/" + get_string_property(prop_name::PLUGIN_NAME);
}

void PluginInternal::restore_plugin_internal()
{
	// With the list empty, the next registration gets index 0 again.
	_param_list.clear();
	_full_lfo_list.clear();
	_tempo_list.clear();
	_lfo_list.clear();
	_midi_param_list.clear();
}

void PluginInternal::do_get_program_parameters(ProgramSlot& prog)
{
	const int nbr_param = get_next_param_id();
	// Sized before the buffer pointer is taken, because resizing can move the values.
	prog.set_nbr_param(nbr_param);
	float* const val_ptr = prog.use_param_buf();
	for (int index = 0; index < nbr_param; ++index)
	{
		val_ptr[index] = _param_list[size_t(index)]->get_norm_val();
	}
}

}  // namespace mppi
