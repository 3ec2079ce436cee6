/*
 * Holds the addresses that let the preset pane's controls work on each other without owning one
 * another. The pane's manager first sets the store and load objects, the filter and the lights,
 * then registers the listeners. From then on a listener casts its base toolkit pointer to this
 * class and asks for the object it needs, where a null result means that nothing was registered.
 */
#pragma once

#include "mppi/editor/PresetListenerToolkitBase.h"

#include <vector>

namespace mppi
{
class VarnLedMgrInterface;
}

class PresetAllListener;
class PresetMemListener;
class PresetNameTbListener;
class PresetNumberListener;
class PresetScopeListener;
class PresetSelectorListener;
class PresetStLdFilter;
class PresetTimeDisplayListener;
class PresetTimeFaderListener;

// How the preset pane's listeners find each other, the Varnix key lights
// and the pane's part filter. Nothing is owned; everything is null until
// set. The listener setters also hand the listener this toolkit.
class JxvPresetPaneToolkit : public mppi::PresetListenerToolkitBase
{
public:
	// nbr_presets fixes the size of the slot table for the life of the object. It must not be
	// below the count in the store and load data, or the listeners of the slots above it are left
	// without a toolkit.
	explicit JxvPresetPaneToolkit(int nbr_presets);
	~JxvPresetPaneToolkit() override = default;

	void set_time_display_listener(PresetTimeDisplayListener& listener);
	void set_time_fader_listener(PresetTimeFaderListener& listener);
	void set_scope_listener(PresetScopeListener& listener);
	void set_mem_listener(PresetMemListener& listener);
	void set_all_listener(PresetAllListener& listener);
	void set_sel_listener(PresetSelectorListener& listener);
	void set_name_tb_listener(PresetNameTbListener& listener);
	// A slot outside the table is ignored.
	void set_number_listener(int slot, PresetNumberListener& listener);
	// Unlike the listener setters, this one and the next only keep the address; the object is not
	// told of the toolkit.
	void set_led_mgr(mppi::VarnLedMgrInterface& led_mgr) { _led_mgr_ptr = &led_mgr; }
	void set_stld_filter(PresetStLdFilter& filter) { _stld_filter_ptr = &filter; }

	PresetTimeDisplayListener* use_time_display_listener() const { return _time_display_listener_ptr; }
	PresetTimeFaderListener* use_time_fader_listener() const { return _time_fader_listener_ptr; }
	PresetScopeListener* use_scope_listener() const { return _scope_listener_ptr; }
	PresetMemListener* use_mem_listener() const { return _mem_listener_ptr; }
	PresetAllListener* use_all_listener() const { return _all_listener_ptr; }
	// Null for a slot outside the table.
	PresetNumberListener* use_number_listener(int slot) const;
	// The size of the table, which counts the entries still null.
	int get_nbr_number_listeners() const { return int(_number_listener_arr.size()); }
	PresetSelectorListener* use_sel_listener() const { return _sel_listener_ptr; }
	PresetNameTbListener* use_name_tb_listener() const { return _name_tb_listener_ptr; }
	mppi::VarnLedMgrInterface* use_led_mgr() const { return _led_mgr_ptr; }
	// The filter can be changed through a non-const toolkit only; the const overload hands it out
	// read only.
	PresetStLdFilter* use_stld_filter() { return _stld_filter_ptr; }
	PresetStLdFilter const* use_stld_filter() const { return _stld_filter_ptr; }

private:
	PresetTimeDisplayListener* _time_display_listener_ptr = nullptr;
	PresetTimeFaderListener* _time_fader_listener_ptr = nullptr;
	PresetScopeListener* _scope_listener_ptr = nullptr;
	PresetMemListener* _mem_listener_ptr = nullptr;
	PresetAllListener* _all_listener_ptr = nullptr;
	// Indexed by slot from 0, and sized once by the constructor.
	std::vector<PresetNumberListener*> _number_listener_arr;
	PresetSelectorListener* _sel_listener_ptr = nullptr;
	PresetNameTbListener* _name_tb_listener_ptr = nullptr;
	mppi::VarnLedMgrInterface* _led_mgr_ptr = nullptr;
	PresetStLdFilter* _stld_filter_ptr = nullptr;
};
