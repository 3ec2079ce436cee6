#pragma once

#include "PaneHarness.h"

#include "synth/panels/GuiMidi.h"
#include "synth/panels/GuiMod.h"
#include "synth/engine/JXVarnixDsp.h"

#include "mppi/midi/MPCMgr.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"

#include <string>
#include <vector>

namespace plx_test
{

// The MIDI mapping panel and the modulation area as an editor that shows
// them initialises them, hung in the harness's centre pane. Goes before
// the harness, taking its groups out of the pane.
class MidiPanelRig
{
public:
	explicit MidiPanelRig(PaneHarness& h) : _h(h) {}
	~MidiPanelRig()
	{
		if (!_h.is_ready())
		{
			return;
		}
		for (pengui::CtrlGroupItem* cgi_ptr : _hung_list)
		{
			_h.group().erase(*cgi_ptr);
			// Erasing leaves the father: the group must not climb to a
			// tree that goes before it.
			cgi_ptr->set_father(nullptr);
		}
	}

	void init_mod() { _h.gui().use_gui_mod().init(_h.gui()); }
	GuiMidi& midi() { return _h.gui().use_gui_midi(); }
	void init_midi() { midi().init(_h.gui()); }
	void build_midi()
	{
		hang(_h.gui().use_midi_cgi());
		midi().build();
	}
	void hang(pengui::CtrlGroupItem& cgi)
	{
		_h.group().push_back(cgi);
		_hung_list.push_back(&cgi);
	}
	JXVarnixDsp& dsp() { return dynamic_cast<JXVarnixDsp&>(*_h.gui().get_dsp()); }
	mppi::MPCMgr& mpc() { return dsp().use_mpc_mgr(); }

	// Labels of a menu's entries, "" for an unlabelled delimiter.
	static std::vector<std::string> labels(pengui::MenuList const& list)
	{
		std::vector<std::string> out;
		for (int i = 0; i < list.get_size(); ++i)
		{
			out.push_back(list.use_node(i)->get_label());
		}
		return out;
	}

	// Labels of the checked items, in menu order.
	static std::vector<std::string> checked(pengui::MenuList& list)
	{
		std::vector<std::string> out;
		for (int i = 0; i < list.get_size(); ++i)
		{
			auto* const item_ptr = dynamic_cast<pengui::MenuItem*>(list.use_node(i));
			if (item_ptr != nullptr && item_ptr->is_checked())
			{
				out.push_back(item_ptr->get_label());
			}
		}
		return out;
	}

	static pengui::MenuItem* find_item(pengui::MenuList& list, std::string const& label)
	{
		for (int i = 0; i < list.get_size(); ++i)
		{
			auto* const item_ptr = dynamic_cast<pengui::MenuItem*>(list.use_node(i));
			if (item_ptr != nullptr && label == item_ptr->get_label())
			{
				return item_ptr;
			}
		}
		return nullptr;
	}

private:
	PaneHarness& _h;
	std::vector<pengui::CtrlGroupItem*> _hung_list;
};

}  // namespace plx_test
