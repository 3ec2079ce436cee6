#pragma once

#include "mppi/midi/MidiAutoBindMgr.h"
#include "mppi/host/SetupCtrlListener.h"
#include "mppi/host/SetupMLAbout.h"
#include "mppi/host/SetupMLAuAutoComp.h"
#include "mppi/host/SetupMLAutoloadSettings.h"
#include "mppi/host/SetupMLCompatibleMouse.h"
#include "mppi/host/SetupMLLoadSettings.h"
#include "mppi/host/SetupMLMidiAutoBind.h"
#include "mppi/host/SetupMLMidiDevice.h"
#include "mppi/host/SetupMLMidiNrpnComp.h"
#include "mppi/host/SetupMLMidiUnBind.h"
#include "mppi/host/SetupMLRtasShowAuto.h"
#include "mppi/host/SetupMLSaveSettings.h"
#include "mppi/host/SetupMLWebSite.h"
#include "pengui/MenuDelimiter.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"
#include "sys/FileSelector.h"

#include <string>
#include <vector>

namespace pengui
{
class PushButton;
}

namespace mppi
{

class GuiInterface;
class HostGuiInterface;
class MetaControlList;
class MidiMgr;
class SettingMgr;
class WebSiteJumpInterface;

// The editor's setup menu, popped up by the setup button: About, the maker's
// web pages, settings files and autoload, the mouse mode, MIDI learn and the
// MIDI devices, and compatibility switches; the editor may append entries of
// its own. Owns every node and action of its own entries.
//
// Editor thread only. The setup button and the editor's controls carry
// listeners of this manager until it is destroyed: they must outlive it.
class SetupMgr
{
public:
	// A device submenu: "None", then one entry per device of the list.
	class MidiDeviceMenu : public pengui::MenuList
	{
	public:
		class Entry
		{
		public:
			pengui::MenuItem _item;
			SetupMLMidiDevice _action;
		};

		std::vector<Entry> _entry_arr;
	};

	enum Err
	{
		Err_NO_PART = -1        // the editor has no host interface or DSP part
	};

	SetupMgr(bool web_flag, bool nrpn_flag);
	virtual ~SetupMgr();
	SetupMgr(SetupMgr const&) = delete;
	SetupMgr& operator=(SetupMgr const&) = delete;

	// updates_flag enables "Updates...". 0, or the failure; nothing is in the
	// menu then.
	int init(GuiInterface& gui, MetaControlList& mcl, pengui::PushButton& button, WebSiteJumpInterface& jump,
	         bool updates_flag);
	void restore() {}

	// Refreshes the entries that show state, then pops the menu up.
	void display_menu();
	// Only with a MIDI manager.
	void update_midi_menu();
	void add_midi_menu();
	void add_midi_menu_dev_in();
	void add_midi_menu_dev_out();

	// Editor's own entries, not owned; each node is in the menu at most once.
	void add_menu_entry(pengui::MenuNodeInterface& node);
	void remove_menu_entry(pengui::MenuNodeInterface& node);

	void set_brantel_web_alt_text(const char* label_0) { _delim_web.set_label(label_0); }
	void set_copyright_text(std::string const& text) { _ml_about.set_copyright_text(text); }
	void set_about_text(std::string const& text) { _ml_about.set_custom_text(text); }
	void show_au_automation_compatibility(bool show);
	void show_rtas_menu(bool show);

	MetaControlList* use_mcl() const { return _mcl_ptr; }
	GuiInterface* use_gui() const { return _gui_ptr; }
	HostGuiInterface* use_host_gui() const { return _host_ptr; }
	WebSiteJumpInterface* use_jump() const { return _jump_ptr; }
	MidiAutoBindMgr& use_midi_ab_mgr() { return _ab_mgr; }
	// Null without a host interface or when the host has no MIDI manager.
	MidiMgr* use_midi_mgr() const;
	// The DSP part's settings manager, null before init.
	SettingMgr* use_settings() const;
	pengui::MenuList& use_root_menu() { return _root; }
	sys::FileSelector& use_file_selector() { return _file_sel; }

private:
	void fill_device_menu(MidiDeviceMenu& menu, SetupMLMidiDevice::Type type);
	void update_device_menu(MidiDeviceMenu& menu, int cur_id);
	void update_unbind_item(MidiMgr& midi, int candidate, std::string const& name);
	void detach_button();

	MetaControlList* _mcl_ptr = nullptr;
	GuiInterface* _gui_ptr = nullptr;
	HostGuiInterface* _host_ptr = nullptr;
	WebSiteJumpInterface* _jump_ptr = nullptr;
	MidiAutoBindMgr _ab_mgr;
	pengui::PushButton* _button_ptr = nullptr;
	SetupCtrlListener _ctrl_listener;
	sys::FileSelector _file_sel;
	pengui::MenuList _root { "" };

	pengui::MenuItem _item_about;
	SetupMLAbout _ml_about;
	pengui::MenuDelimiter _delim_web;
	pengui::MenuItem _item_product;
	SetupMLWebSite _ml_product;
	pengui::MenuItem _item_updates;
	SetupMLWebSite _ml_updates;
	pengui::MenuItem _item_doc;
	SetupMLWebSite _ml_doc;
	pengui::MenuItem _item_presets;
	SetupMLWebSite _ml_presets;
	pengui::MenuDelimiter _delim_settings;
	pengui::MenuItem _item_load;
	SetupMLLoadSettings _ml_load;
	pengui::MenuItem _item_save;
	SetupMLSaveSettings _ml_save;
	pengui::MenuItem _item_autoload;
	SetupMLAutoloadSettings _ml_autoload;
	pengui::MenuItem _item_mouse;
	SetupMLCompatibleMouse _ml_mouse;
	pengui::MenuDelimiter _delim_midi;
	pengui::MenuItem _item_autobind;
	SetupMLMidiAutoBind _ml_autobind;
	pengui::MenuItem _item_unbind;
	SetupMLMidiUnBind _ml_unbind;
	MidiDeviceMenu _menu_dev_in;
	MidiDeviceMenu _menu_dev_out;
	pengui::MenuItem _item_nrpn;
	SetupMLMidiNrpnComp _ml_nrpn;
	pengui::MenuDelimiter _delim_au;
	pengui::MenuItem _item_au;
	SetupMLAuAutoComp _ml_au;
	pengui::MenuDelimiter _delim_rtas;
	pengui::MenuItem _item_rtas;
	SetupMLRtasShowAuto _ml_rtas;

	std::vector<pengui::MenuNodeInterface*> _added_arr;

	bool _web_flag;
	bool _nrpn_flag;
	bool _au_flag = false;
	bool _rtas_flag = false;
};

}  // namespace mppi
