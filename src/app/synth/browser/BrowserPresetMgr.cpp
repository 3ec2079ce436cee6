/*
 * Wires the preset browser's listeners to the pane's controls, picks the folder its tree starts in
 * and keeps the information displays on the current program. The calls go in order: init hands the
 * shared toolkit its collaborators and restores the stored root folder, then connect_controls
 * attaches the listeners and has the tree scanned from that root, or from get_plugin_dir when none
 * was restored. Afterwards follow_cur_program compares the DSP part's program count with the last
 * one shown and refreshes the displays through the tree listener. Standard exceptions from the
 * preference file are logged and go no further.
 */
#include "synth/browser/BrowserPresetMgr.h"

#include "synth/presets/Constants.h"
#include "synth/presets/BankFileNode.h"
#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"

#include "brn/sys/FileRefFactory.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/host/PluginInfo.h"
#include "mppi/editor/PresetGuiInterpolator.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/host/PresetStLdMgr.h"
#include "mppi/host/ProgramSlot.h"
#include "pengui/FlipFlop.h"
#include "pengui/PushButton.h"
#include "pengui/TextBox.h"
#include "pengui/TreeView.h"
#include "pengui/TreeViewNode.h"
#include "sys/FileOp.h"
#include "sys/PersistentKeyList.h"
#include "sys/VarMac.h"

#include <exception>
#include <typeinfo>

#include <sys/stat.h>

namespace
{

bool is_folder(std::string const& path)
{
	// stat follows symbolic links, so a link to a folder counts as one. An empty path, which the
	// folder getters below return for an unknown place, is refused before the call.
	struct stat st {};
	return ! path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// As the browser lists it: a bank file somewhere below.
bool holds_bank(std::string const& path)
{
	if (! is_folder(path))
	{
		return false;
	}
	const basic::SharedPtr<pengui::TreeViewNode> disp_sptr(new pengui::TreeViewNode);
	const BankFileNode node(false, BankFileNode::Type_DIR, disp_sptr, nullptr, path, std::string(), 0);
	return node.has_significant_content();
}

}  // namespace

BrowserPresetMgr::BrowserPresetMgr()
:	_save_as_listener(_file_selector)
{
	const std::string ext = Constants::_bank_file_ext_0;
	_file_selector.set_filter_list({ sys::FileSelector::Filter("JXV Meta-Patch (*." + ext + ")", "*." + ext) });
	_file_selector.set_active_filter(0);
}

void BrowserPresetMgr::init(JxvGuiHostInterface& gui, mppi::PresetStLdMgr& stld_mgr, mppi::PresetStLdData& stld_data)
{
	mppi::DspInterface* const dsp_ptr = gui.get_dsp();
	// A null part raises the same exception as one of the wrong type, and both come before a
	// member is set, so a refused init changes nothing here.
	if (dsp_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	mppi::PluginInternal& plugin = dynamic_cast<mppi::PluginInternal&>(*dsp_ptr);
	JxvGuiDspInterface& dsp = gui.use_gui_dsp();
	_dsp_ptr = &dsp;
	_plugin_dsp_ptr = dsp_ptr;
	set_gui(gui);
	_toolkit.set_stld_data(stld_data);
	_toolkit.set_stld_filter(_stld_filter);
	_toolkit.set_stld_mgr(stld_mgr);
	_toolkit.set_led_mgr(dsp.use_led_mgr());
	_toolkit.set_save_as_listener(_save_as_listener);
	_toolkit.set_tree_listener(_tree_listener);
	// Must precede load_persistent_path, which opens its key list on this path.
	_pref_path = plugin.get_pref_path();
	load_persistent_path();
	_init_flag = true;
}

void BrowserPresetMgr::connect_controls(
	pengui::PushButton& load_pb, pengui::PushButton& save_pb, pengui::PushButton& save_as_pb,
	pengui::PushButton& autoscan_pb, pengui::FlipFlop& synth_ff, pengui::FlipFlop& sample_ff,
	pengui::FlipFlop& midi_ff, pengui::FlipFlop& author_ff, pengui::TreeView& tree_view,
	pengui::PushButton& refresh_pb, pengui::TextBox& root_tb, int root_tb_max_len,
	pengui::TextBox& name_tb, pengui::TextBox& author_tb, TextBoxMulti& notes_tbm)
{
	load_pb.set_listener(&_load_listener);
	_load_listener.set_toolkit(_toolkit);
	save_pb.set_listener(&_save_listener);
	_save_listener.set_toolkit(_toolkit);
	save_as_pb.set_listener(&_save_as_listener);
	_save_as_listener.set_toolkit(_toolkit);
	autoscan_pb.set_listener(&_autoscan_listener);
	_autoscan_listener.set_toolkit(_toolkit);

	// The order must follow the Filter enum, because one index picks the control, its listener and
	// its mask: f = 2 ties midi_ff to the third listener and to mask 0x1000.
	pengui::FlipFlop* const ff_arr[Filter_NBR_ELT] = { &synth_ff, &sample_ff, &midi_ff, &author_ff };
	for (int f = 0; f < Filter_NBR_ELT; ++f)
	{
		PresetFilterListener& listener = _filter_listener_arr[size_t(f)];
		ff_arr[f]->set_listener(&listener);
		listener.set_filter_flag(_filter_mask_arr[size_t(f)]);
		listener.set_toolkit(_toolkit);
	}

	tree_view.set_listener(&_tree_listener);
	// Scans at once, so the root must have been restored by now. get_plugin_dir is worked out even
	// when its result goes unused because a root is set.
	_tree_listener.set_tree_view(tree_view, get_plugin_dir());
	_tree_listener.set_toolkit(_toolkit);
	_tree_listener.set_root_tb(root_tb, root_tb_max_len);
	_tree_listener.set_info_name_tb(name_tb);
	_tree_listener.set_info_author_tb(author_tb);
	_tree_listener.set_info_notes_tbm(notes_tbm);

	refresh_pb.set_listener(&_refresh_listener);
	_refresh_listener.set_toolkit(_toolkit);
	root_tb.set_listener(&_root_tb_listener);
	_root_tb_listener.set_toolkit(_toolkit);
	_root_tb_listener.set_chosen_hook([this] { save_persistent_path(); });
}

void BrowserPresetMgr::load_persistent_path()
{
	try
	{
		sys::PersistentKeyList keys(_pref_path, false);
		std::string path;
		// Without a stored key the root stays empty, which makes set_tree_view fall back on the
		// default folder.
		if (keys.get_key(_browser_path_key_0, path) != 0)
		{
			return;
		}
		if (is_folder(path))
		{
			// No scan here: during init the tree view is not bound yet, and set_tree_view scans
			// once it is.
			_tree_listener.set_root_no_rescan(path);
		}
		else
		{
			BRN_ZLOG(brn::zlog::Debugger::Level_INFO, "The browser's folder %1% is gone: it starts in its default one",
			         path.c_str());
		}
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "BrowserPresetMgr::load_persistent_path: %1%", e.what());
	}
}

void BrowserPresetMgr::save_persistent_path()
{
	try
	{
		sys::PersistentKeyList keys(_pref_path, false);
		if (keys.set_key(_browser_path_key_0, _tree_listener.get_root()) != 0)
		{
			BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "BrowserPresetMgr::save_persistent_path: not stored");
		}
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "BrowserPresetMgr::save_persistent_path: %1%", e.what());
	}
}

int BrowserPresetMgr::rescan()
{
	return _tree_listener.rescan();
}

int BrowserPresetMgr::set_root_no_rescan(std::string const& path)
{
	return _tree_listener.set_root_no_rescan(path);
}

void BrowserPresetMgr::set_bank_dir(const char* path_0)
{
	// Swaps the folder and keeps the file name. path_0 must not be null, and a trailing delimiter
	// in it would be doubled.
	_file_selector.set_filename(std::string(path_0) + sys::FileOp::FILE_DELIMITER
		+ sys::FileOp::extract_filename(_file_selector.get_filename()));
}

void BrowserPresetMgr::set_ui_level_expert(bool expert_flag)
{
	_tree_listener.set_ui_level_expert(expert_flag);
}

void BrowserPresetMgr::set_cur_preset_name_tb(pengui::TextBox& tb)
{
	_load_listener.set_cur_preset_name_tb(tb);
	_save_listener.set_cur_preset_name_tb(tb);
	_tree_listener.set_cur_preset_name_tb(tb);
}

void BrowserPresetMgr::follow_cur_program(bool force_flag)
{
	// init sets both DSP pointers together, so this one test covers _plugin_dsp_ptr too.
	if (_dsp_ptr == nullptr)
	{
		return;
	}
	const std::uint32_t serial = _dsp_ptr->get_program_serial();
	// The shown count starts at 0, so a part whose count is still 0 is displayed only with
	// force_flag.
	if (serial == _shown_program_serial && ! force_flag)
	{
		return;
	}
	_shown_program_serial = serial;
	mppi::ProgramSlot prog;
	prog.set_name(_plugin_dsp_ptr->get_program_name());
	_plugin_dsp_ptr->get_program(prog);
	_tree_listener.show_program_info(prog, find_sources(prog.get_name()));
}

// The DSP part gives its program the user's author name, the name a store
// will give it: the author shown is that of the program it came from, the
// one the editor loaded last, else the bank's of that name.
std::vector<mppi::ProgramSlot const*> BrowserPresetMgr::find_sources(std::string const& name)
{
	std::vector<mppi::ProgramSlot const*> source_arr;
	mppi::PresetStLdMgr* const stld_ptr = _toolkit.use_stld_mgr();
	if (stld_ptr == nullptr)
	{
		return source_arr;
	}
	// The editor's target goes first because show_program_info stops at the first source that
	// names an author. The array holds bare pointers into the interpolator and the bank, to be
	// used before either changes.
	if (mppi::PresetGuiInterpolator const* const interp_ptr = stld_ptr->use_interpolator())
	{
		if (name == interp_ptr->get_target().get_name())
		{
			source_arr.push_back(&interp_ptr->get_target());
		}
	}
	if (mppi::BankManager const* const bank_ptr = stld_ptr->use_bank_man())
	{
		for (int p = 0; p < bank_ptr->get_nbr_prog(); ++p)
		{
			// Names need not be unique: if slots 3 and 17 bear the name, both are added, in that
			// order.
			if (name == (*bank_ptr)[p].get_name())
			{
				source_arr.push_back(&(*bank_ptr)[p]);
			}
		}
	}
	return source_arr;
}

std::string BrowserPresetMgr::get_plugin_dir() const
{
	mppi::HostGuiInterface* const host_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_host() : nullptr;
	const std::string shared_dir = (host_ptr != nullptr) ? host_ptr->get_plugin_dir() : std::string();
	return find_start_dir({ shared_dir, get_user_dir(), get_bundle_dir() });
}

std::string BrowserPresetMgr::find_start_dir(std::vector<std::string> const& dir_arr)
{
	// Two passes, so that a folder with a bank wins over an earlier one without: if the first
	// exists but is bankless and the third holds a bank, the third is returned; with no bank in
	// any, the first.
	for (std::string const& dir : dir_arr)
	{
		if (holds_bank(dir))
		{
			return dir;
		}
	}
	for (std::string const& dir : dir_arr)
	{
		if (is_folder(dir))
		{
			return dir;
		}
	}
	return dir_arr.empty() ? std::string() : dir_arr.front();
}

std::string BrowserPresetMgr::get_user_dir()
{
	std::string dir;
	if (! brn::sys::FileRefFactory::get_folder_path(brn::sys::FileRefFactory::Domain_USER,
	                                                brn::sys::FileRefFactory::FolderType_LIBRARY, dir))
	{
		return std::string();
	}
	return dir + "/" + mppi::PluginInfo::use_instance().plugin_path();
}

std::string BrowserPresetMgr::get_bundle_dir()
{
	try
	{
		const std::string bundle = sys::VarMac::use_instance().get_plugin_path();
		// An empty bundle path must stay empty, or the result would name a folder at the root of
		// the disk.
		return bundle.empty() ? std::string() : bundle + "/Contents/Resources/banks";
	}
	catch (std::exception const&)
	{
		// No bundle known: an editor made outside a plug-in.
		return std::string();
	}
}
