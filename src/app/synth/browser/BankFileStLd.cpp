/*
 * Moves programs between bank files and the editor's current sound. Loading reads the file into a
 * local bank and passes on all of it or one program; saving reads the target file first, changes
 * that bank in memory and writes it back. The browser filter's mask steers each transfer: zero
 * takes everything, other values leave parts out. Managers, filter and tree listener are looked up
 * through the browser toolkit at each use.
 */
#include "synth/browser/BankFileStLd.h"

#include "synth/browser/BrowserTreeListener.h"
#include "synth/engine/SplGuiBkgInterface.h"
#include "synth/browser/JxvPresetBrowserToolkit.h"
#include "synth/presets/JxvPresetStLdMgr.h"
#include "synth/presets/PresetStLdFilter.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/BkgInterface.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/DspInterface.h"
#include "mppi/editor/PresetGuiInterpolator.h"
#include "mppi/host/ProgramSlot.h"
#include "mppi/varnix/VarnLedMgrInterface.h"
#include "pengui/TextBox.h"
#include "sys/FileOp.h"
#include "sys/SimpleMessageBox.h"

#include <typeinfo>

namespace
{

void show_error(char const* what_0, std::string const& path, int ret)
{
	sys::SimpleMessageBox::ask("Error", what_0 + path + "\n\nCode " + std::to_string(ret),
		sys::SimpleMessageBox::Type_OK, 0);
}

}  // namespace

// Remembers the file's folder before reading, so even a failed load changes it. Zero means
// success; any other code has already been shown to the user, and callers then drop the bank.
int BankFileStLd::load_bank_from_file(mppi::BankManager& bank, std::string const& path)
{
	change_preset_dir(path);
	const int ret = mppi::BtpbFileOp::load_bank(path.c_str(), bank, nullptr, false);
	if (ret != 0)
	{
		show_error("Can't load bank file\n", path, ret);
	}
	return ret;
}

int BankFileStLd::write_bank_to_file(mppi::BankManager const& bank, std::string const& path)
{
	if (sys::FileOp::is_existing(path))
	{
		const int answer = sys::SimpleMessageBox::ask("Overwrite File?",
			"the bank you are saving to already exists.\n Overwrite?", sys::SimpleMessageBox::Type_YES_NO, 0);
		// Only answer 0 goes on to write. Any other returns -1 without an error box, and the file
		// keeps its contents.
		if (answer != 0)
		{
			return -1;
		}
	}
	const int ret = mppi::BtpbFileOp::save_bank(path.c_str(), bank);
	if (ret != 0)
	{
		show_error("Can't save bank file\n", path, ret);
	}
	return ret;
}

void BankFileStLd::change_preset_dir(std::string const& path)
{
	mppi::BkgInterface* const bkg_ptr = use_jxv_stld_mgr().use_dsp()->get_bkg();
	// Without a background part the folder is not remembered, but the load itself still goes on.
	if (bkg_ptr == nullptr)
	{
		return;
	}
	const std::string folder = sys::FileOp::conv_path_sys_to_port(sys::FileOp::extract_pathname(path));
	dynamic_cast<SplGuiBkgInterface&>(*bkg_ptr).set_preset_path(Constants::PresetDirLookup_PRESET, folder.c_str());
}

void BankFileStLd::load_bank(std::string const& path, bool select_first_flag)
{
	mppi::BankManager bank;
	if (load_bank_from_file(bank, path) == 0)
	{
		do_load_bank(bank, select_first_flag);
	}
}

void BankFileStLd::load_bank_preset(std::string const& path, int index)
{
	mppi::BankManager bank;
	if (load_bank_from_file(bank, path) == 0)
	{
		do_load_preset(bank, index, false);
	}
}

// The file must already exist and load, since its bank is the base for the changes: with a mask
// set, the excluded parts come from it. The tree is rescanned even after a failure or a refused
// overwrite.
void BankFileStLd::save_bank(std::string const& path)
{
	mppi::BankManager bank;
	if (load_bank_from_file(bank, path) == 0)
	{
		do_save_bank(bank);
		write_bank_to_file(bank, path);
	}
	rescan_tree();
}

void BankFileStLd::save_cur_preset(std::string const& path, int index)
{
	mppi::BankManager bank;
	// The index can be checked only once the bank is read. One out of range writes nothing and
	// shows no message.
	if (load_bank_from_file(bank, path) == 0 && index >= 0 && index < bank.get_nbr_prog())
	{
		do_save_cur_preset(bank, index);
		write_bank_to_file(bank, path);
	}
	rescan_tree();
}

void BankFileStLd::do_load_bank(mppi::BankManager const& bank, bool select_first_flag)
{
	JxvPresetStLdMgr& mgr = use_jxv_stld_mgr();
	const long mask = get_mask();
	if (mask == 0)
	{
		// Names follow the manager's view: store() takes the bank into the editor, and load() in
		// do_save_bank() fills the bank from it.
		mgr.store(bank);
	}
	else
	{
		mgr.store_part(bank, mask);
	}
	if (select_first_flag)
	{
		do_load_preset(bank, 0, true);
	}
	else if (mppi::VarnLedMgrInterface* led_ptr = use_browser_toolkit().use_led_mgr())
	{
		// No program was selected, so -1 is passed in place of an index.
		led_ptr->reset_async(-1);
	}
}

void BankFileStLd::do_load_preset(mppi::BankManager const& bank, int index, bool key_light_flag)
{
	// An index out of range returns before the running interpolation is touched, so the current
	// sound stays.
	if (index < 0 || index >= bank.get_nbr_prog())
	{
		return;
	}
	JxvPresetStLdMgr& mgr = use_jxv_stld_mgr();
	mppi::PresetGuiInterpolator& interp = *mgr.use_interpolator();
	// Stopped before the current program is read for the merge and before the next interpolation
	// starts.
	interp.stop_interpolation();

	const long mask = get_mask();
	mppi::ProgramSlot work;
	if (mask == 0)
	{
		work = bank[index];
	}
	else
	{
		// The current program keeps its excluded parts; the name is no part:
		// the program loaded is the one named.
		mgr.get_cur_program(work);
		mgr.use_codec().merge_program_slot(work, bank[index], mask);
		work.set_name(bank[index].get_name());
	}
	interp.start_interpolation(work, 0.0f);

	if (_cur_preset_name_tb_ptr != nullptr)
	{
		_cur_preset_name_tb_ptr->set_text(work.get_name());
		_cur_preset_name_tb_ptr->refresh_display();
	}
	// Set only when a whole bank is loaded with its first program; load_bank_preset() leaves the
	// lights alone.
	if (key_light_flag)
	{
		if (mppi::VarnLedMgrInterface* led_ptr = use_browser_toolkit().use_led_mgr())
		{
			led_ptr->reset_async(index);
		}
	}
}

void BankFileStLd::do_save_bank(mppi::BankManager& bank)
{
	JxvPresetStLdMgr& mgr = use_jxv_stld_mgr();
	const long mask = get_mask();
	if (mask == 0)
	{
		mgr.load(bank);
	}
	else
	{
		mgr.load_part(bank, mask);
	}
}

// Starts from the program already in the slot, so a masked save keeps its excluded parts. With
// mask 0 the current program is fetched instead.
void BankFileStLd::do_save_cur_preset(mppi::BankManager& bank, int index)
{
	if (index < 0 || index >= bank.get_nbr_prog())
	{
		return;
	}
	JxvPresetStLdMgr& mgr = use_jxv_stld_mgr();
	const long mask = get_mask();
	mppi::ProgramSlot work = bank[index];
	if (mask == 0)
	{
		mgr.get_cur_program(work);
	}
	else
	{
		mgr.get_cur_program_part(work, mask);
	}
	bank[index] = work;
	// Runs after the slot is written, so the bank it receives already contains the saved program.
	mgr.force_bank_consistancy(bank, work);
}

JxvPresetBrowserToolkit& BankFileStLd::use_browser_toolkit()
{
	return JxvPresetBrowserToolkit::use(use_toolkit());
}

// A missing manager and one of the wrong type both throw std::bad_cast, so callers need no null
// test. In loads and saves this happens before the file is read.
JxvPresetStLdMgr& BankFileStLd::use_jxv_stld_mgr()
{
	mppi::PresetStLdMgr* const mgr_ptr = use_browser_toolkit().use_stld_mgr();
	if (mgr_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	return dynamic_cast<JxvPresetStLdMgr&>(*mgr_ptr);
}

// No filter counts as mask 0, which means a full transfer.
long BankFileStLd::get_mask()
{
	PresetStLdFilter const* const filter_ptr = use_browser_toolkit().use_stld_filter();
	return (filter_ptr != nullptr) ? filter_ptr->get_exclusion_filter() : 0;
}

void BankFileStLd::rescan_tree()
{
	if (BrowserTreeListener* const listener_ptr = use_browser_toolkit().use_tree_listener())
	{
		listener_ptr->rescan();
	}
}
