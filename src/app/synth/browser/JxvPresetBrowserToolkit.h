#pragma once

#include "mppi/editor/PresetListenerToolkitBase.h"

namespace mppi
{
class VarnLedMgrInterface;
}

class BrowserTreeListener;
class PresetSaveAsListener;
class PresetStLdFilter;

// What the preset browser's listeners share besides the store/load manager:
// the save-as and tree listeners, the Varnix key lights and the browser's
// store/load filter. Nothing is owned; everything is null until set.
class JxvPresetBrowserToolkit : public mppi::PresetListenerToolkitBase
{
public:
	JxvPresetBrowserToolkit() = default;

	// A browser listener's toolkit. Throws std::bad_cast for none or one of
	// another kind: a listener bound elsewhere is a programming error.
	static JxvPresetBrowserToolkit& use(mppi::PresetListenerToolkitBase* toolkit_ptr);
	~JxvPresetBrowserToolkit() override = default;

	void set_save_as_listener(PresetSaveAsListener& listener) { _save_as_listener_ptr = &listener; }
	PresetSaveAsListener* use_save_as_listener() const { return _save_as_listener_ptr; }
	void set_tree_listener(BrowserTreeListener& listener) { _tree_listener_ptr = &listener; }
	BrowserTreeListener* use_tree_listener() const { return _tree_listener_ptr; }
	void set_led_mgr(mppi::VarnLedMgrInterface& led_mgr) { _led_mgr_ptr = &led_mgr; }
	mppi::VarnLedMgrInterface* use_led_mgr() const { return _led_mgr_ptr; }
	void set_stld_filter(PresetStLdFilter& filter) { _stld_filter_ptr = &filter; }
	PresetStLdFilter* use_stld_filter() { return _stld_filter_ptr; }
	PresetStLdFilter const* use_stld_filter() const { return _stld_filter_ptr; }

private:
	PresetSaveAsListener* _save_as_listener_ptr = nullptr;
	BrowserTreeListener* _tree_listener_ptr = nullptr;
	mppi::VarnLedMgrInterface* _led_mgr_ptr = nullptr;
	PresetStLdFilter* _stld_filter_ptr = nullptr;
};
