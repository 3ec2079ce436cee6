/*
 * Builds the editor's setup menu and keeps its entries in line with the current state. The
 * constructor labels the items and ties the actions to this manager; init() then stores the
 * editor's parts, hooks the setup button and fills _root in display order. display_menu()
 * refreshes check marks and labels before it sends _root to the button as a menu request. The
 * actions hold no parts of their own: on a click they come back here for the MIDI manager,
 * settings, controls or web addresses, which is why the accessors return null until init() has
 * run.
 */
#include "mppi/host/SetupMgr.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/GuiInterface.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/midi/MidiDevSelectorInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/PropName.h"
#include "mppi/host/SettingMgr.h"
#include "pengui/Coord2D.h"
#include "pengui/MenuRequest.h"
#include "pengui/PushButton.h"

#include <algorithm>
#include <exception>

namespace mppi
{

namespace
{

typedef brn::zlog::Debugger Dbg;

// Base texts: update_midi_menu() starts again from these at each refresh, so the bracketed
// suffixes do not pile up.
const char AUTO_BIND_0[] = "Auto-bind";
const char UN_BIND_0[] = "Un-bind";

// Enabled, checkable, unchecked.
pengui::MenuItem make_item(const char* label_0)
{
	return pengui::MenuItem(label_0, false, true, false);
}

}  // namespace

// Both file actions keep the address of _file_sel, which is declared before them and so already
// built. The items get their labels here, but listeners and a place in _root only in init().
SetupMgr::SetupMgr(bool web_flag, bool nrpn_flag)
:	_item_about(make_item("About..."))
,	_delim_web("Brantel on the web")
,	_item_product(make_item("Product info..."))
,	_item_updates(make_item("Updates..."))
,	_item_doc(make_item("Documentation..."))
,	_item_presets(make_item("Presets..."))
,	_delim_settings("Settings")
,	_item_load(make_item("Load..."))
,	_ml_load(_file_sel)
,	_item_save(make_item("Save..."))
,	_ml_save(_file_sel)
,	_item_autoload(make_item(""))
,	_item_mouse(make_item("Enhanced mouse mode"))
,	_delim_midi("MIDI")
,	_item_autobind(make_item(AUTO_BIND_0))
,	_item_unbind(make_item(UN_BIND_0))
,	_item_nrpn(make_item("Old erroneous nrpn behaviour"))
,	_delim_au("Audio Unit")
,	_item_au(make_item("Old erroneous AU automation"))
,	_delim_rtas("RTAS")
,	_item_rtas(make_item("Show automated parameters"))
,	_web_flag(web_flag)
,	_nrpn_flag(nrpn_flag)
{
	_ctrl_listener.set_setup_mgr(*this);
	for (SetupComponent* comp_ptr : std::initializer_list<SetupComponent*> {
		&_ml_about, &_ml_load, &_ml_save, &_ml_autoload, &_ml_mouse, &_ml_autobind, &_ml_unbind,
		&_ml_nrpn, &_ml_au, &_ml_rtas })
	{
		comp_ptr->set_setup_mgr(*this);
	}
	// Without the web flag init() leaves these four items out of the menu, so their actions need
	// no manager.
	if (_web_flag)
	{
		_ml_product.set_setup_mgr(*this);
		_ml_product.set_jump(WebSiteJumpInterface::Type_PRODUCT_INFO);
		_ml_updates.set_setup_mgr(*this);
		_ml_updates.set_jump(WebSiteJumpInterface::Type_UPDATE);
		_ml_doc.set_setup_mgr(*this);
		_ml_doc.set_jump(WebSiteJumpInterface::Type_DOCUMENTATION);
		_ml_presets.set_setup_mgr(*this);
		_ml_presets.set_jump(WebSiteJumpInterface::Type_PRESET);
	}
}

// The button would otherwise call a listener that no longer exists; the
// auto-bind manager takes its own listeners off the controls.
SetupMgr::~SetupMgr()
{
	// An exception leaving a destructor would end the program through std::terminate, so it is
	// logged and dropped.
	try
	{
		detach_button();
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "SetupMgr: button listener not detached: %1%", e.what());
	}
}

int SetupMgr::init(GuiInterface& gui, MetaControlList& mcl, pengui::PushButton& button, WebSiteJumpInterface& jump,
                   bool updates_flag)
{
	HostGuiInterface* host_ptr = gui.get_host();
	DspInterface* dsp_ptr = gui.get_dsp();
	if (host_ptr == nullptr || dsp_ptr == nullptr)
	{
		return Err_NO_PART;
	}
	// On a second init() the previous button has to lose the listener before _button_ptr is
	// overwritten; afterwards nothing here would know that button any more.
	detach_button();
	_mcl_ptr = &mcl;
	_gui_ptr = &gui;
	_jump_ptr = &jump;
	_button_ptr = &button;
	_host_ptr = host_ptr;
	button.set_listener(&_ctrl_listener);

	const int ret = _ab_mgr.init(mcl, *host_ptr);
	// Only a property value of exactly 1.0 counts as a request to hide.
	const bool hide_flag = (dsp_ptr->get_property(prop_name::HIDE_PARAMETERS) == 1.0);
	if (ret != 0)
	{
		return ret;
	}

	// Starting from an empty list lets a second init() push the same member nodes without doubling
	// them.
	_root.clear();
	_item_about.set_listener(_ml_about);
	_root.push_back(_item_about);

	if (_web_flag)
	{
		_item_product.set_listener(_ml_product);
		_item_updates.set_listener(_ml_updates);
		_item_doc.set_listener(_ml_doc);
		_item_presets.set_listener(_ml_presets);
		for (pengui::MenuNodeInterface* node_ptr : std::initializer_list<pengui::MenuNodeInterface*> {
			&_delim_web, &_item_product, &_item_updates, &_item_doc, &_item_presets })
		{
			_root.push_back(*node_ptr);
		}
		_item_updates.disable(!updates_flag);
	}

	_item_load.set_listener(_ml_load);
	_item_save.set_listener(_ml_save);
	_item_autoload.set_listener(_ml_autoload);
	_item_mouse.set_listener(_ml_mouse);
	_item_nrpn.set_listener(_ml_nrpn);
	_item_au.set_listener(_ml_au);
	_item_rtas.set_listener(_ml_rtas);
	for (pengui::MenuNodeInterface* node_ptr : std::initializer_list<pengui::MenuNodeInterface*> {
		&_delim_settings, &_item_load, &_item_save, &_item_autoload, &_item_mouse })
	{
		_root.push_back(*node_ptr);
	}

	add_midi_menu();

	if (_nrpn_flag)
	{
		_root.push_back(_item_nrpn);
		_item_nrpn.disable(use_midi_mgr() == nullptr);
	}

	for (pengui::MenuNodeInterface* node_ptr : std::initializer_list<pengui::MenuNodeInterface*> {
		&_delim_au, &_item_au, &_delim_rtas, &_item_rtas })
	{
		_root.push_back(*node_ptr);
	}
	// Flags set by the show functions before init() still hold here; by default both are false and
	// these entries stay hidden.
	show_au_automation_compatibility(_au_flag);
	show_rtas_menu(_rtas_flag);

	if (hide_flag)
	{
		for (pengui::MenuItem* item_ptr : { &_item_load, &_item_save, &_item_autoload, &_item_autobind, &_item_unbind })
		{
			item_ptr->disable(true);
		}
	}

	const std::string ext = SettingMgr::FILE_EXT_0;
	// The dot is added here: an extension "abc" would give the pattern "*.abc".
	_file_sel.set_filter_list({ sys::FileSelector::Filter("Brantel plug-in setting file (*." + ext + ")", "*." + ext) });
	_file_sel.set_active_filter(0);

	// The editor's own entries come after ours, also on a second init.
	for (pengui::MenuNodeInterface* node_ptr : _added_arr)
	{
		_root.push_back(*node_ptr);
	}
	return 0;
}

void SetupMgr::display_menu()
{
	// No button means init() has not hooked one yet, so there is nothing to pop the menu up from.
	if (_button_ptr == nullptr)
	{
		return;
	}
	if (use_midi_mgr() != nullptr)
	{
		update_midi_menu();
		if (_nrpn_flag)
		{
			_ml_nrpn.update();
		}
	}
	_ml_autoload.update();
	_ml_mouse.update();
	if (_au_flag)
	{
		_ml_au.update();
	}
	// This update also rewrites the stored switch and refreshes the controls, so it is skipped
	// while the entry is hidden.
	if (_rtas_flag)
	{
		_ml_rtas.update();
	}
	pengui::MenuRequest req(_root, pengui::Coord2D(0, 0));
	_button_ptr->send_message(req);
}

void SetupMgr::update_midi_menu()
{
	MidiMgr* midi_ptr = use_midi_mgr();
	if (midi_ptr == nullptr)
	{
		return;
	}
	NormalizedParamInterface* param_ptr = _ab_mgr.get_autobind_candidate_ref();
	const int candidate = _ab_mgr.get_autobind_candidate_index();
	const bool armed_flag = _ab_mgr.is_autobind_activated();

	std::string name;
	if (param_ptr != nullptr)
	{
		// Zero-filled, so the name reads as empty if get_name() writes nothing.
		char name_0[128] = {};
		param_ptr->get_name(name_0, long(sizeof(name_0)));
		name = name_0;
	}

	_item_autobind.set_check(armed_flag);
	std::string label = AUTO_BIND_0;
	// A known target takes precedence over the armed hint. A target "Gain" gives "Auto-bind
	// [target : Gain]", armed or not; armed without a target gives "Auto-bind [now select a
	// parameter]"; otherwise the label stays bare.
	if (param_ptr != nullptr)
	{
		label += " [target : " + name + "]";
	}
	else if (armed_flag)
	{
		label += " [now select a parameter]";
	}
	_item_autobind.set_label(label.c_str());

	if (param_ptr == nullptr)
	{
		_item_unbind.set_label((std::string(UN_BIND_0) + " [no parameter selected]").c_str());
		_item_unbind.disable(true);
	}
	else
	{
		update_unbind_item(*midi_ptr, candidate, name);
	}

	// Only the check marks move here; the entries are those of the last fill_device_menu() call.
	if (MidiDevSelectorInterface* sel_ptr = midi_ptr->use_dev_selector())
	{
		update_device_menu(_menu_dev_in, sel_ptr->get_dev_in_cur_id());
		update_device_menu(_menu_dev_out, sel_ptr->get_dev_out_cur_id());
	}
}

// For a parameter "Gain" without a controller the label becomes "Un-bind [Gain (not binded)]" and
// the item is disabled. With one, the controller's label stands in the parentheses, or "error"
// when it cannot be read, and the item stays enabled.
void SetupMgr::update_unbind_item(MidiMgr& midi, int candidate, std::string const& name)
{
	const bool bound_flag = midi.is_autobinded(candidate);
	std::string label = std::string(UN_BIND_0) + " [" + name;
	if (!bound_flag)
	{
		label += " (not binded)";
	}
	else
	{
		int ctrl_id = -1;
		if (midi.get_binded_cc(candidate, ctrl_id))
		{
			label += " (" + MidiMgr::label_ctrl_id(ctrl_id) + ")";
		}
		else
		{
			label += " (error)";
		}
	}
	label += "]";
	_item_unbind.set_label(label.c_str());
	_item_unbind.disable(!bound_flag);
}

// Pushes its five nodes at the current end of _root, so its place in init() sets their place in
// the menu. Without a MIDI manager the nodes are still added, but both bind items are disabled and
// the device menus are not filled.
void SetupMgr::add_midi_menu()
{
	_item_autobind.set_listener(_ml_autobind);
	_item_unbind.set_listener(_ml_unbind);
	_menu_dev_in.set_label("Input device");
	_menu_dev_out.set_label("Output device");
	for (pengui::MenuNodeInterface* node_ptr : std::initializer_list<pengui::MenuNodeInterface*> {
		&_delim_midi, &_item_autobind, &_item_unbind, &_menu_dev_in, &_menu_dev_out })
	{
		_root.push_back(*node_ptr);
	}
	if (use_midi_mgr() == nullptr)
	{
		_item_autobind.disable(true);
		_item_unbind.disable(true);
		return;
	}
	add_midi_menu_dev_in();
	add_midi_menu_dev_out();
}

void SetupMgr::add_midi_menu_dev_in()
{
	fill_device_menu(_menu_dev_in, SetupMLMidiDevice::Type_INPUT);
}

void SetupMgr::add_midi_menu_dev_out()
{
	fill_device_menu(_menu_dev_out, SetupMLMidiDevice::Type_OUTPUT);
}

// Items are set up only once the vector has its final size: their actions
// are found by address.
void SetupMgr::fill_device_menu(MidiDeviceMenu& menu, SetupMLMidiDevice::Type type)
{
	// The list is emptied first, while the items it was given still exist; changing _entry_arr
	// below can move or destroy them.
	menu.clear();
	MidiMgr* midi_ptr = use_midi_mgr();
	MidiDevSelectorInterface* sel_ptr = (midi_ptr != nullptr) ? midi_ptr->use_dev_selector() : nullptr;
	if (sel_ptr == nullptr)
	{
		menu._entry_arr.clear();
		return;
	}
	const bool in_flag = (type == SetupMLMidiDevice::Type_INPUT);
	const int nbr_dev = in_flag ? sel_ptr->get_nbr_dev_in() : sel_ptr->get_nbr_dev_out();
	// One more entry than devices, for "None": 3 devices give 4 entries, where position 0 is
	// device -1 and position 3 is device 2.
	menu._entry_arr.resize(size_t(nbr_dev) + 1, MidiDeviceMenu::Entry { make_item(""), SetupMLMidiDevice() });
	for (int pos = 0; pos <= nbr_dev; ++pos)
	{
		MidiDeviceMenu::Entry& entry = menu._entry_arr[size_t(pos)];
		const int dev = pos - 1;
		entry._action.set_setup_mgr(*this);
		entry._action.set_device(type, dev);
		const std::string label =
			  (dev < 0) ? std::string("None")
			: in_flag   ? sel_ptr->get_dev_in_prop(dev)._name
			:             sel_ptr->get_dev_out_prop(dev)._name;
		entry._item.set_label(label.c_str());
		entry._item.set_listener(entry._action);
		menu.push_back(entry._item);
	}
}

void SetupMgr::update_device_menu(MidiDeviceMenu& menu, int cur_id)
{
	for (size_t pos = 0; pos < menu._entry_arr.size(); ++pos)
	{
		const int dev = int(pos) - 1;
		// Any negative current id ticks "None". Id 1 ticks position 2, and an id past the last
		// entry ticks nothing.
		const bool checked_flag = (dev < 0) ? (cur_id < 0) : (cur_id == dev);
		menu._entry_arr[pos]._item.set_check(checked_flag);
	}
}

// The address goes into _added_arr as well as _root, so an entry added before init() survives the
// clearing there. Since only the address is kept, the node has to be removed before it is
// destroyed.
void SetupMgr::add_menu_entry(pengui::MenuNodeInterface& node)
{
	if (std::find(_added_arr.begin(), _added_arr.end(), &node) != _added_arr.end())
	{
		return;
	}
	_added_arr.push_back(&node);
	_root.push_back(node);
}

void SetupMgr::remove_menu_entry(pengui::MenuNodeInterface& node)
{
	// Only nodes given to add_menu_entry() are found here, so the manager's own entries cannot be
	// removed this way.
	const auto it = std::find(_added_arr.begin(), _added_arr.end(), &node);
	if (it == _added_arr.end())
	{
		return;
	}
	_added_arr.erase(it);
	_root.erase(node);
}

void SetupMgr::show_au_automation_compatibility(bool show)
{
	// The flag does more than hide: display_menu() also reads it to decide whether to refresh the
	// entry.
	_au_flag = show;
	_delim_au.set_visible(show);
	_item_au.set_visible(show);
}

void SetupMgr::show_rtas_menu(bool show)
{
	_rtas_flag = show;
	_delim_rtas.set_visible(show);
	_item_rtas.set_visible(show);
}

MidiMgr* SetupMgr::use_midi_mgr() const
{
	// Asked of the host at each call and not cached, so callers test for null each time.
	return (_host_ptr != nullptr) ? _host_ptr->use_midi_interface() : nullptr;
}

SettingMgr* SetupMgr::use_settings() const
{
	DspInterface* dsp_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_dsp() : nullptr;
	return (dsp_ptr != nullptr) ? &dsp_ptr->use_settings() : nullptr;
}

void SetupMgr::detach_button()
{
	if (_button_ptr != nullptr)
	{
		_button_ptr->remove_listener(&_ctrl_listener);
	}
	// Clearing the pointer makes a repeated call do nothing, as when the destructor runs without a
	// hooked button.
	_button_ptr = nullptr;
}

}  // namespace mppi
