/*
 * Wires the setup menu's own entries to the engine, adds them behind the framework's, and takes
 * them out again. init_ctrls gives the listeners their DSP and the items their labels before
 * build_menu hands the items to the setup manager. The menu refers to items held by this object,
 * so restore has to run while they and the extra entry still exist.
 */
#include "synth/editor/GuiInfoCtrls.h"

#include "synth/engine/SplGuiBkgInterface.h"
#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/WebSiteJump.h"

#include "mppi/host/BkgInterface.h"
#include "mppi/host/DspInterface.h"
#include "mppi/editor/MetaControlList.h"

#include <string>
#include <typeinfo>

namespace
{

std::string credits_text()
{
	return std::string("Brantel\n")
		+ WebSiteJump::SITE_URL + "\n"
		+ "\n"
		+ "This product uses libsndfile, under the LGPL.\n"
		+ "https://libsndfile.github.io/libsndfile/\n";
}

}  // namespace

GuiInfoCtrls::GuiInfoCtrls()
{
	_setup_mgr.set_copyright_text(credits_text());
}

void GuiInfoCtrls::init_ctrls(JxvGuiHostInterface& gui)
{
	JxvGuiDspInterface& dsp = gui.use_gui_dsp();
	_quality_listener.set_dsp(dsp);
	_quality_item.set_listener(_quality_listener);
	_quality_item.set_label(QUALITY_LABEL);

	// Tested before the sample folder entry is wired, so an engine without this interface stops
	// the set-up here.
	if (dsp.use_spl_gui_bkg() == nullptr)
	{
		throw std::bad_cast();
	}
	_sample_dir_listener.set_dsp(dsp);
	_sample_dir_item.set_listener(_sample_dir_listener);
	_sample_dir_item.set_label(SAMPLE_DIR_LABEL);
	_sample_dir_item.set_checkable(false);
}

int GuiInfoCtrls::build_menu(JxvGuiHostInterface& gui, mppi::WebSiteJumpInterface& jump, pengui::MenuNodeInterface* extra_ptr)
{
	int const ret = _setup_mgr.init(gui.use_framework_gui(), gui.use_mcl(), _setup_button, jump, false);
	// Leaving here keeps _extra_ptr null, so restore will not try to remove an entry that was
	// never added.
	if (ret != 0)
	{
		return ret;
	}
	_setup_mgr.add_menu_entry(_delimiter);
	_setup_mgr.add_menu_entry(_quality_item);
	_setup_mgr.add_menu_entry(_sample_dir_item);
	if (extra_ptr != nullptr)
	{
		_setup_mgr.add_menu_entry(*extra_ptr);
		_extra_ptr = extra_ptr;
	}
	return 0;
}

void GuiInfoCtrls::update_menu_items()
{
	_quality_listener.update_check();
}

void GuiInfoCtrls::restore()
{
	// The panel's extra entry goes too: the menu must not keep a node of a
	// panel that is about to be destroyed.
	if (_extra_ptr != nullptr)
	{
		_setup_mgr.remove_menu_entry(*_extra_ptr);
		// Forgotten once removed, so a second restore does not touch the panel's node again.
		_extra_ptr = nullptr;
	}
	// The remaining entries leave in the reverse of the order in which build_menu added them.
	_setup_mgr.remove_menu_entry(_sample_dir_item);
	_setup_mgr.remove_menu_entry(_quality_item);
	_setup_mgr.remove_menu_entry(_delimiter);
}

void GuiInfoCtrls::detach_controls()
{
	mppi::HostGuiInterface* const host_ptr = _setup_mgr.use_host_gui();
	if (host_ptr != nullptr)
	{
		// A new start on an empty list drops every watcher it had.
		mppi::MetaControlList none;
		_setup_mgr.use_midi_ab_mgr().init(none, *host_ptr);
	}
}
