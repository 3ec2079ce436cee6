/*
 * Supplies the surroundings that setup-menu tests need: a DSP part with settings, a host, an
 * editor, a MIDI device selector, a web jump, bound knobs and a button in a headless window. The
 * stubs answer from public fields that a test sets beforehand, and some record what they were
 * asked. For the menu itself, the window helper installs a chooser, presses the button and lets
 * the chooser return the tag of the wanted entry.
 */
#pragma once

#include "mppi/host/DspInterface.h"
#include "mppi/host/GuiInterface.h"
#include "mppi/editor/ListenerBase.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/midi/MidiDevSelectorInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/host/PropName.h"
#include "mppi/host/SettingMgr.h"
#include "mppi/host/WebSiteJumpInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Knob.h"
#include "pengui/PopupMenu.h"
#include "pengui/PushButton.h"
#include "pengui/headless/WindowImpl.h"

#include "lib/mppi/support/HostGuiStub.h"
#include "lib/mppi/support/MidiTrace.h"
#include "lib/mppi/support/NamedParamDsp.h"
#include "lib/mppi/support/PluginCmdRecorder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plx_test
{

// A DSP part of named parameters with a real settings manager.
class SetupDsp : public NamedParamDsp
{
public:
	explicit SetupDsp(int nbr_param) : NamedParamDsp(nbr_param) {}
	mppi::SettingMgr& use_settings() override { return _settings; }
	mppi::SettingMgr const& use_settings() const override { return _settings; }
	double get_property(const char* name_0) const override
	{
		// Wrapped in a string so that the comparisons look at the characters and not at the
		// pointers; name_0 must not be null.
		const std::string name(name_0);
		return (name == mppi::prop_name::HIDE_PARAMETERS) ? _hide
		     : (name == mppi::prop_name::PLUGIN_VERSION) ? 1.3 : 0.0;
	}
	std::string get_string_property(const char* name_0) const override
	{
		const std::string name(name_0);
		return (name == mppi::prop_name::PLUGIN_NAME) ? _name
		     : (name == mppi::prop_name::MANUFACTURER) ? "Brantel" : "";
	}

	std::string _name = "Plexivo";
	double _hide = 0.0;
	mppi::SettingMgr _settings;
};

// The host's editor side; the MIDI manager is optional.
class SetupHost : public HostGuiStub
{
public:
	std::string get_string_property(const char* name_0) const override
	{
		return (std::string(name_0) == mppi::prop_name::INTERFACE_INFO) ? "Host line" : "";
	}
	mppi::MidiMgr* use_midi_interface() override { return _midi_ptr; }

	// Not owned: the test keeps the manager alive for as long as it is set here.
	mppi::MidiMgr* _midi_ptr = nullptr;
};

// Only links the editor to its two peers: it keeps the addresses of the host and the DSP it is
// given, owns neither, and returns null until they are set. The other calls do nothing or answer
// zero.
class SetupGui : public mppi::GuiInterface
{
public:
	int init() override { return 0; }
	void set_default_state() override {}
	void restore() override {}
	mppi::HostGuiInterface* get_host() const override { return _host_ptr; }
	void set_host(mppi::HostGuiInterface& host) override { _host_ptr = &host; }
	mppi::DspInterface* get_dsp() const override { return _dsp_ptr; }
	void set_dsp(mppi::DspInterface& dsp) override { _dsp_ptr = &dsp; }
	void set_msg_mgr_ptr(void*) override {}
	void* get_msg_mgr_ptr() const override { return nullptr; }
	void get_max_window_size(int& w, int& h) const override { w = h = 0; }
	void get_window_size(int& w, int& h) const override { w = h = 0; }
	int open(void*) override { return 0; }
	void close() override {}
	void set_param(int, float, int) override {}
	void set_hidden_param(int, float) override {}
	void update_bank(mppi::BankManager const&) override {}
	void set_tempo(float) override {}
	void set_control_top_layer_pic(int, int) override {}

	mppi::HostGuiInterface* _host_ptr = nullptr;
	mppi::DspInterface* _dsp_ptr = nullptr;
};

// Devices by name; an id in _fail_map cannot be opened.
class StubSelector : public mppi::MidiDevSelectorInterface
{
public:
	StubSelector(std::vector<std::string> in, std::vector<std::string> out) : _in(std::move(in)), _out(std::move(out)) {}
	int init() override { return 0; }
	void restore() override {}
	int configure_dev_in() override { return 0; }
	int configure_dev_out() override { return 0; }
	int scan_dev_in() override { return fill(use_prop_list_in(), _in); }
	int scan_dev_out() override { return fill(use_prop_list_out(), _out); }
	// Only the status is answered; the interface reference stays as the caller passed it.
	int do_select_dev_in(int id, mppi::MidiInInterface*&) override { return answer(id); }
	int do_select_dev_out(int id, mppi::MidiOutInterface*&) override { return answer(id); }

	std::map<int, int> _fail_map;

private:
	static int fill(PropList& list, std::vector<std::string> const& names)
	{
		// Cleared first, so scanning again does not list the devices twice.
		list.clear();
		for (auto const& name : names)
		{
			list.emplace_back(name, false);
		}
		return 0;
	}
	int answer(int id) const
	{
		// Inputs and outputs share the map: with _fail_map[1] = 5, selecting id 1 returns 5 in
		// both directions, while an id that is not in the map returns 0.
		const auto it = _fail_map.find(id);
		return (it == _fail_map.end()) ? 0 : it->second;
	}
	std::vector<std::string> _in;
	std::vector<std::string> _out;
};

// A jump whose address names the kind of page; remembers what it was asked.
class TestJump : public mppi::WebSiteJumpInterface
{
public:
	const char* get_url(Type type) override
	{
		// Logged before either branch, so requests answered with the fixed text are remembered
		// too.
		_asked.push_back(type);
		if (!_fixed_url.empty())
		{
			return _fixed_url.c_str();
		}
		_url = "https://www.brantel.invalid/jump.php?type=product";
		const std::string var = get_specific_var(type);
		if (!var.empty())
		{
			// The base text already opens the query with "?", so a further variable is joined with
			// "&".
			_url += "&" + var;
		}
		// Points into _url, which the next call may rewrite, so a caller that needs the text for
		// longer must copy it.
		return _url.c_str();
	}

	std::string _url;
	// Given as it stands when set.
	std::string _fixed_url;
	std::vector<Type> _asked;
};

// One knob per parameter, each bound by its listener and held by its meta
// control, as the editor builds them.
class EditorControls
{
public:
	EditorControls(mppi::DspInterface& dsp, mppi::HostGuiInterface& host, int nbr)
	{
		// Sized before the loop, because each pass hands the list to a listener and then connects
		// the element at its own index.
		_mcl.resize(size_t(nbr));
		for (int index = 0; index < nbr; ++index)
		{
			_knob_arr.push_back(std::make_unique<pengui::Knob>());
			_listener_arr.push_back(std::make_unique<mppi::ListenerBase>());
			mppi::ListenerBase& listener = *_listener_arr.back();
			listener.set_host(host);
			listener.set_meta_list(_mcl);
			// The host and the meta list are set before the parameter is bound, and the control is
			// connected last, with a listener that is fully set up.
			listener.associate_param(index, dsp.get_param_ref(index));
			_mcl[size_t(index)].connect(*_knob_arr.back(), listener);
		}
	}

	pengui::Knob& knob(int index) { return *_knob_arr[size_t(index)]; }

	// Declared first and so destroyed last: the listeners, which were given this list, go before
	// it.
	mppi::MetaControlList _mcl;
	std::vector<std::unique_ptr<pengui::Knob>> _knob_arr;
	std::vector<std::unique_ptr<mppi::ListenerBase>> _listener_arr;
};

// The setup button in a headless window whose pop-up menu a test answers.
class ButtonWindow
{
public:
	ButtonWindow()
	{
		_win.set_ctrl_group_root(_root);
		_root.push_back(_button);
		_root.refresh_coord(pengui::Coord2D(0, 0));
	}
	// The button is destroyed before the group, so it is taken out here while both still exist.
	~ButtonWindow() { _root.erase(_button); }
	// The group, the window and the chooser refer to members of this very object, so a copy would
	// still point into the original.
	ButtonWindow(ButtonWindow const&) = delete;
	ButtonWindow& operator=(ButtonWindow const&) = delete;

	// The tag of the entry with this title, in sub-menus too; 0 when absent.
	static int find_tag(pengui::PopupMenu const& menu, std::string const& title)
	{
		for (auto const& entry : menu.use_entries())
		{
			// Depth first, and the first match wins. Only plain items count, so the title of a
			// sub-menu is not itself a match.
			if (entry.kind == pengui::PopupMenu::Kind_ITEM && entry.title == title)
			{
				return entry.tag;
			}
			if (entry.sub_ptr)
			{
				const int tag = find_tag(*entry.sub_ptr, title);
				// Zero only means that this sub-menu lacks the title, so the search goes on with
				// the next entry.
				if (tag != 0)
				{
					return tag;
				}
			}
		}
		return 0;
	}

	// Clicks the button and picks the entry titled so (none for empty).
	void choose(std::string const& title)
	{
		// Installed before the button is pressed, since it is called when the menu is shown. The
		// title is captured by value, which keeps the chooser usable after this method returns.
		_win.use_popup_menu().set_chooser([this, title](pengui::PopupMenu const& menu, pengui::Coord2D const&) {
			++_nbr_shown;
			_last_titles.clear();
			for (auto const& entry : menu.use_entries())
			{
				// Only the top level is listed, although find_tag() also looks in sub-menus.
				_last_titles.push_back(entry.title);
			}
			// A title that is not found also gives 0, the same as choosing nothing; _last_titles
			// helps to tell the two apart.
			return title.empty() ? 0 : find_tag(menu, title);
		});
		_button.send_custom_event(pengui::PushButton::EVENT_PRESSED, nullptr);
	}

	// The roots outlive the window, which detaches them.
	pengui::CtrlGroupItem _root;
	pengui::PushButton _button;
	pengui::headless::WindowImpl _win { pengui::Coord2D(64, 64) };
	// Adds up over all calls to choose(), whereas _last_titles describes just the latest menu
	// shown.
	int _nbr_shown = 0;
	std::vector<std::string> _last_titles;
};

}  // namespace plx_test
