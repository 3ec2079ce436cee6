/*
 * Shared steps for preset browser panes: skinning the tree, showing the sample status, switching
 * the load button, choosing the start folder and shortening sample paths. The functions keep no
 * state of their own; they work on the controls and managers passed in. The path function rewrites
 * its argument in place and tries its rules in a fixed order, the first match ending the search.
 */
#include "synth/browser/browser_pane_fnc.h"

#include "synth/browser/BrowserPresetMgr.h"
#include "synth/presets/Constants.h"
#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/engine/SplGuiBkgInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/HostGuiInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/PicLayer.h"
#include "pengui/PushButton.h"
#include "pengui/ScrollBar.h"
#include "pengui/TreeView.h"
#include "sys/FileOp.h"

#include <typeinfo>

void browser_build_tree_view(JxvGuiHostInterface const& gui, pengui::TreeView& tree, pengui::CtrlGroupItem& group,
                             BrowserTreeLook const& look)
{
	pengui::ScrollBar& sb = tree.use_scrollbar();
	sb.set_direction(pengui::ScrollBar::Dir_V);
	sb.set_arrow_dec_pic_down(look._dec_down);
	sb.set_arrow_dec_pic_up(look._dec_up);
	sb.set_arrow_inc_pic_down(look._inc_down);
	sb.set_arrow_inc_pic_up(look._inc_up);
	sb.set_slider_pic(look._slider);
	sb.set_pix_len(look._sb_pix_len);
	sb.set_virtual_len(100);
	sb.set_slider_len(50);
	sb.set_slider_pos(0);
	sb.set_box(look._sb_box);

	// An unknown font id leaves the tree's text settings, line height and selection colour
	// included, as they were.
	if (pengui::FontInterface const* const font_ptr = gui.get_font(look._font_id))
	{
		tree.set_text_info(*font_ptr, look._line_h, look._sel_color);
	}
	tree.set_size(look._size);
	tree.set_scrollbar_pos(look._sb_pos);
	tree.set_open_pic(look._fold, look._expand, look._indent);
	tree.set_rel_coord(look._pos);
	tree.attach_to_group(group);
}

pengui::Picture browser_pic_at(JxvGuiHostInterface const& gui, char const* name_0, int x, int y)
{
	pengui::Picture pic = gui.get_pic(name_0);
	pic.set_hot(pengui::Coord2D(x, y));
	return pic;
}

void browser_show_spl_status(pengui::PicLayer& pl, SplStatus status)
{
	for (int k = 0; k < pl.get_nbr_pic(); ++k)
	{
		pl.set_alpha(k, (k == int(status)) ? 1.0f : 0.0f);
	}
	pl.refresh_display();
}

void browser_refresh_expert(pengui::CtrlGroupItem& group, pengui::PushButton& load_pb, bool expert_flag)
{
	// Taken out first, so that repeated calls in the expert level leave one entry in the group,
	// not several.
	group.erase(load_pb);
	if (expert_flag)
	{
		group.push_back(load_pb);
	}
	group.refresh_child_coord();
	group.invalidate_all();
}

void browser_start_at_root(JxvGuiHostInterface& gui, BrowserPresetMgr& mgr)
{
	// Without a host the folder stays empty, and the root is then left alone.
	const std::string plugin_dir = (gui.get_host() != nullptr) ? mgr.get_plugin_dir() : std::string();
	if (! plugin_dir.empty() && ! mgr.is_root_set())
	{
		mgr.set_root_no_rescan(plugin_dir);
	}
	// Set after the root may have changed, so the bank folder and the scan use the same place.
	mgr.set_bank_dir(mgr.get_root().c_str());
	mgr.rescan();
}

void browser_tweak_spl_path(JxvGuiHostInterface const& gui, std::string& path)
{
	JxvGuiDspInterface const* const dsp_ptr = gui.get_gui_dsp();
	// A missing DSP part and a missing background part both end as a null pointer here, so one
	// test covers the two.
	SplGuiBkgInterface const* const bkg_ptr = (dsp_ptr != nullptr) ? dsp_ptr->use_spl_gui_bkg() : nullptr;
	if (bkg_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	SplGuiBkgInterface const& bkg = *bkg_ptr;
	const std::string folder = sys::FileOp::extract_pathname(path);
	const std::string file = sys::FileOp::extract_filename(path);
	// Indexed by Constants::PresetDirLookup, so order and length must match that enumeration. A
	// "kick.wav" found in folder 0 becomes "[PRESET]/kick.wav", in folder 1 plain "kick.wav".
	static char const* const prefix_arr[] = { "[PRESET]/", "", "[USER_DEF]/" };
	for (int k = 0; k < Constants::PresetDirLookup_NBR_ELT; ++k)
	{
		const std::string lookup = bkg.get_lookup_sample_dir(Constants::PresetDirLookup(k));
		// A folder not set names nothing.
		if (! lookup.empty() && sys::FileOp::compare_pathname(folder, lookup))
		{
			path = prefix_arr[k] + file;
			return;
		}
	}
	// The shipped samples go by their file name alone, wherever the plug-in
	// found them: in its own sample folders, or by that name when the
	// folder a program stores holds no such file (a factory program names
	// the shared plug-in folder, which a copied bundle does not have).
	if (! folder.empty() && ! sys::FileOp::is_existing(path))
	{
		path = file;
		return;
	}
	for (std::string const& search_port : bkg.use_search_paths())
	{
		// The search paths are held in portable form and must be converted before they can be
		// compared with a system folder. If none matches, path keeps its full text.
		const std::string search = sys::FileOp::conv_path_port_to_sys(search_port);
		if (! search.empty() && sys::FileOp::compare_pathname(folder, search))
		{
			path = file;
			return;
		}
	}
}
