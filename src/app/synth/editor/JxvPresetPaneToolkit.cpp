/*
 * Fills and reads the table of pointers through which the preset pane's controls reach one
 * another. A listener setter links both ways: it keeps the listener's address, then gives the
 * listener this object, so a listener can find the others only once it is registered itself.
 * Registering again replaces the pointer, and the listeners must outlive their use here.
 */
#include "synth/editor/JxvPresetPaneToolkit.h"

#include "synth/editor/PresetAllListener.h"
#include "synth/editor/PresetMemListener.h"
#include "synth/editor/PresetNameTbListener.h"
#include "synth/editor/PresetNumberListener.h"
#include "synth/editor/PresetScopeListener.h"
#include "synth/editor/PresetSelectorListener.h"
#include "synth/editor/PresetTimeDisplayListener.h"
#include "synth/editor/PresetTimeFaderListener.h"

#include <algorithm>

// A negative count gives an empty table; converted to size_t without the clamp, it would ask for a
// huge one.
JxvPresetPaneToolkit::JxvPresetPaneToolkit(int nbr_presets)
:	_number_listener_arr(size_t(std::max(nbr_presets, 0)), nullptr)
{
}

void JxvPresetPaneToolkit::set_time_display_listener(PresetTimeDisplayListener& listener)
{
	_time_display_listener_ptr = &listener;
	listener.set_toolkit(*this);
}

void JxvPresetPaneToolkit::set_time_fader_listener(PresetTimeFaderListener& listener)
{
	_time_fader_listener_ptr = &listener;
	listener.set_toolkit(*this);
}

void JxvPresetPaneToolkit::set_scope_listener(PresetScopeListener& listener)
{
	_scope_listener_ptr = &listener;
	listener.set_toolkit(*this);
}

void JxvPresetPaneToolkit::set_mem_listener(PresetMemListener& listener)
{
	_mem_listener_ptr = &listener;
	listener.set_toolkit(*this);
}

void JxvPresetPaneToolkit::set_all_listener(PresetAllListener& listener)
{
	_all_listener_ptr = &listener;
	listener.set_toolkit(*this);
}

void JxvPresetPaneToolkit::set_sel_listener(PresetSelectorListener& listener)
{
	_sel_listener_ptr = &listener;
	listener.set_toolkit(*this);
}

void JxvPresetPaneToolkit::set_name_tb_listener(PresetNameTbListener& listener)
{
	_name_tb_listener_ptr = &listener;
	listener.set_toolkit(*this);
}

void JxvPresetPaneToolkit::set_number_listener(int slot, PresetNumberListener& listener)
{
	// With 8 entries, slot 7 is kept, while 8 and -1 return before the listener is given the
	// toolkit.
	if (slot < 0 || slot >= get_nbr_number_listeners())
	{
		return;
	}
	_number_listener_arr [size_t(slot)] = &listener;
	listener.set_toolkit(*this);
}

PresetNumberListener* JxvPresetPaneToolkit::use_number_listener(int slot) const
{
	if (slot < 0 || slot >= get_nbr_number_listeners())
	{
		return nullptr;
	}
	// Still null for a slot inside the table whose listener was not set.
	return _number_listener_arr [size_t(slot)];
}
