/*
 * Carries out the loads and stores that the pane's controls ask for, on the whole program or on
 * part of it. load_or_store_slot chooses between them from the store toggle; do_store writes the
 * program playing into the bank, and do_load_interpolate builds a target and starts a morph
 * towards it. The shared objects are reached through the toolkit, so the pane must be wired first:
 * a toolkit that is absent or of another class ends in std::bad_cast.
 */
#include "synth/editor/PresetSelPaneListenerBase.h"

#include "synth/editor/JxvPresetPaneToolkit.h"
#include "synth/presets/JxvPresetStLdMgr.h"
#include "synth/editor/PresetMemListener.h"
#include "synth/editor/PresetScopeListener.h"
#include "synth/presets/PresetStLdFilter.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/editor/PresetGuiInterpolator.h"
#include "mppi/host/PresetStLdData.h"
#include "mppi/host/ProgramSlot.h"
#include "mppi/varnix/VarnLedMgrInterface.h"
#include "synth/editor/preset_pane_fnc.h"

#include <typeinfo>

// The interpolator keeps its own copy of the target.
void PresetSelPaneListenerBase::do_load_interpolate(int preset_nbr)
{
	if (! is_slot(preset_nbr))
	{
		return;
	}
	JxvPresetPaneToolkit& toolkit = use_pane_toolkit();
	JxvPresetStLdMgr& stld_mgr = use_jxv_stld_mgr();
	mppi::PresetGuiInterpolator& interp = *stld_mgr.use_interpolator();
	const bool part_flag = is_scope_part();
	const float time_s = toolkit.use_stld_data()->get_transition_time();
	// Stopped before the target is built: a part load starts from the current program, which a
	// running morph would still be changing.
	interp.stop_interpolation();

	mppi::ProgramSlot target;
	if (! part_flag)
	{
		stld_mgr.load(preset_nbr, target);
		if (mppi::VarnLedMgrInterface* const led_ptr = toolkit.use_led_mgr())
		{
			led_ptr->reset_async(preset_nbr);
		}
	}
	else
	{
		// The target starts as the program playing, so what the filter excludes keeps its present
		// value and the morph moves only the rest.
		stld_mgr.get_cur_program(target);
		stld_mgr.load_part(preset_nbr, target, toolkit.use_stld_filter()->get_exclusion_filter());
	}
	interp.start_interpolation(target, time_s);
}

void PresetSelPaneListenerBase::do_store(int preset_nbr)
{
	if (! is_slot(preset_nbr))
	{
		return;
	}
	JxvPresetPaneToolkit& toolkit = use_pane_toolkit();
	JxvPresetStLdMgr& stld_mgr = use_jxv_stld_mgr();
	mppi::ProgramSlot slot;
	if (! is_scope_part())
	{
		stld_mgr.get_cur_program(slot);
		stld_mgr.store(preset_nbr, slot, true);
		if (mppi::VarnLedMgrInterface* const led_ptr = toolkit.use_led_mgr())
		{
			led_ptr->reset_async(preset_nbr);
		}
	}
	else
	{
		const long mask = toolkit.use_stld_filter()->get_exclusion_filter();
		// Starts from the slot's own contents and then takes the parts let through from the
		// program playing, so the excluded parts are written back as they were.
		slot = (*stld_mgr.use_bank_man()) [preset_nbr];
		stld_mgr.get_cur_program_part(slot, mask);
		stld_mgr.store_part(preset_nbr, slot, mask, true);
	}
}

JxvPresetPaneToolkit& PresetSelPaneListenerBase::use_pane_toolkit()
{
	mppi::PresetListenerToolkitBase* const toolkit_ptr = use_toolkit();
	if (toolkit_ptr == nullptr)
	{
		// The exception a failed reference cast throws, so callers meet one kind of error in both
		// cases.
		throw std::bad_cast();
	}
	return dynamic_cast<JxvPresetPaneToolkit&>(*toolkit_ptr);
}

// Within the store/load data's count and the editor's bank both.
bool PresetSelPaneListenerBase::is_slot(int preset_nbr)
{
	JxvPresetPaneToolkit& toolkit = use_pane_toolkit();
	mppi::PresetStLdData const* const data_ptr = toolkit.use_stld_data();
	mppi::PresetStLdMgr const* const mgr_ptr = toolkit.use_stld_mgr();
	// With 128 presets in the data and a bank of 64, slot 64 is refused. The null tests come
	// before the pointers are used, so a toolkit without data or manager gives false.
	return preset_nbr >= 0
	    && data_ptr != nullptr && preset_nbr < data_ptr->get_nbr_presets()
	    && mgr_ptr != nullptr && mgr_ptr->use_bank_man() != nullptr
	    && preset_nbr < mgr_ptr->use_bank_man()->get_nbr_prog();
}

// A whole program loaded or stored makes its slot the host's current
// program first: the program left keeps its own edits, the morph goes on in
// the slot's place, and a song saved by the host names the slot. A part
// mixes into the program playing, which stays the current one.
void PresetSelPaneListenerBase::load_or_store_slot(int preset_nbr)
{
	JxvPresetPaneToolkit& toolkit = use_pane_toolkit();
	mppi::HostGuiInterface* const host_ptr = toolkit.use_stld_mgr()->use_host();
	if (host_ptr != nullptr && ! is_scope_part())
	{
		host_ptr->take_program(preset_nbr);
	}
	PresetMemListener* const mem_ptr = toolkit.use_mem_listener();
	// Without a store toggle, the slot is loaded.
	if (mem_ptr != nullptr && mem_ptr->get_action_type() == PresetMemListener::Type_STORE)
	{
		store(preset_nbr);
		// Store mode lasts for one slot: the next click loads again.
		end_store_mode();
	}
	else
	{
		load_interpolate(preset_nbr);
	}
	// Set last, after the load or store has gone through; a rename in the name box then goes to
	// this slot.
	toolkit.use_stld_data()->set_cur_preset_nbr(preset_nbr);
}

void PresetSelPaneListenerBase::end_store_mode()
{
	if (PresetMemListener* const mem_ptr = use_pane_toolkit().use_mem_listener())
	{
		preset_pane_set_on(mem_ptr->use_ci(), false);
	}
}

bool PresetSelPaneListenerBase::is_scope_part()
{
	PresetScopeListener* const scope_ptr = use_pane_toolkit().use_scope_listener();
	// Without a scope toggle, the whole program is taken.
	return scope_ptr != nullptr && scope_ptr->get_scope_type() == PresetScopeListener::Type_PART;
}

JxvPresetStLdMgr& PresetSelPaneListenerBase::use_jxv_stld_mgr()
{
	mppi::PresetStLdMgr* const mgr_ptr = use_pane_toolkit().use_stld_mgr();
	if (mgr_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	return dynamic_cast<JxvPresetStLdMgr&>(*mgr_ptr);
}
