/*
 * Builds the setup button and fills the menu of the setup manager. init binds the listeners to the
 * DSP and background parts, build places the button, and post_build starts the manager and adds
 * the entries. build and post_build use _gui_ptr, so init comes first. restore takes the entries
 * out in the reverse order.
 */
#include "synth/GuiInfo.h"

#include "synth/JXVarnixBkg.h"
#include "synth/JXVarnixDsp.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/JxvGuiLayout.h"

#include "mppi/BkgInterface.h"
#include "mppi/DspInterface.h"
#include "mppi/MetaControlList.h"
#include "pengui/CtrlGroupItem.h"

#include <string>
#include <typeinfo>

namespace
{

constexpr int LEFT_COLUMN_CGI = 1;

std::string credits_text()
{
	return std::string("Brantel\n")
		+ WebSiteJump::SITE_URL + "\n"
		+ "\n"
		+ "This product uses libsndfile, under the LGPL.\n"
		+ "https://libsndfile.github.io/libsndfile/\n";
}

}  // namespace

GuiInfo::GuiInfo()
{
	// Set at construction, so the text is in place before post_build starts the manager.
	_setup_mgr.set_copyright_text(credits_text());
}

int GuiInfo::init(JXVarnixGui& gui)
{
	set_gui(gui);

	mppi::DspInterface* const dsp_ptr = gui.get_dsp();
	// A reference cast needs an object, so null is tested by hand and throws the same
	// std::bad_cast that a part of another type raises in the cast.
	if (dsp_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	JXVarnixDsp& dsp = dynamic_cast<JXVarnixDsp&>(*dsp_ptr);
	_quality_listener.set_dsp(dsp);
	_quality_item.set_listener(_quality_listener);
	_quality_item.set_label(QUALITY_LABEL);

	mppi::BkgInterface* const bkg_ptr = dsp.get_bkg();
	if (bkg_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	_sample_dir_listener.set_bkg(dynamic_cast<JXVarnixBkg&>(*bkg_ptr));
	_sample_dir_item.set_listener(_sample_dir_listener);
	_sample_dir_item.set_label(SAMPLE_DIR_LABEL);
	// Unlike the quality entry, this one has no on/off state to show.
	_sample_dir_item.set_checkable(false);
	return 0;
}

int GuiInfo::build()
{
	_gui_ptr->use_ctrl_setup().setup_pb_201(_setup_button);
	_setup_button.set_rel_coord(pengui::Coord2D(SETUP_X, SETUP_Y));
	_gui_ptr->use_gui_layout().use_cgi(LEFT_COLUMN_CGI).push_back(_setup_button);
	return 0;
}

int GuiInfo::post_build()
{
	JXVarnixGui& gui = *_gui_ptr;
	int const ret = _setup_mgr.init(gui, gui.use_mcl(), _setup_button, _web_jump, false);
	if (ret != 0)
	{
		// Leaves before the first add_menu_entry, so the caller gets the error with the menu
		// unchanged.
		return ret;
	}
	_setup_mgr.add_menu_entry(_delimiter);
	_setup_mgr.add_menu_entry(_quality_item);
	_setup_mgr.add_menu_entry(_sample_dir_item);
	_setup_mgr.add_menu_entry(gui.use_varnix_menu_list());
	return 0;
}

void GuiInfo::update_menu_items()
{
	_quality_listener.update_check();
}

void GuiInfo::restore()
{
	// The folder item goes too: the menu must not keep a node of a panel
	// that is about to be destroyed.
	if (_gui_ptr != nullptr)
	{
		// Only this entry is reached through the editor and needs _gui_ptr; the other three are
		// members of the panel.
		_setup_mgr.remove_menu_entry(_gui_ptr->use_varnix_menu_list());
	}
	_setup_mgr.remove_menu_entry(_sample_dir_item);
	_setup_mgr.remove_menu_entry(_quality_item);
	_setup_mgr.remove_menu_entry(_delimiter);
}

void GuiInfo::detach_controls()
{
	mppi::HostGuiInterface* const host_ptr = _setup_mgr.use_host_gui();
	// The manager's init takes the host by reference, so without one the call does nothing.
	if (host_ptr != nullptr)
	{
		// A new start on an empty list drops every watcher it had.
		mppi::MetaControlList none;
		_setup_mgr.use_midi_ab_mgr().init(none, *host_ptr);
	}
}
