/*
 * Writes the plug-in's current bank to a file chosen in the shared file selector. The bank comes
 * from the store/load manager, and each early return before the write leaves the disk as it was. A
 * failed write is reported with its code and skips the rescan.
 */
#include "synth/browser/PresetSaveAsListener.h"

#include "synth/browser/BrowserTreeListener.h"
#include "synth/browser/JxvPresetBrowserToolkit.h"

#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/PresetStLdMgr.h"
#include "sys/FileOp.h"
#include "sys/FileSelector.h"
#include "sys/SimpleMessageBox.h"

#include <string>
#include <typeinfo>

void PresetSaveAsListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != 0)
	{
		return;
	}
	JxvPresetBrowserToolkit& toolkit = JxvPresetBrowserToolkit::use(use_toolkit());
	mppi::PresetStLdMgr* const mgr_ptr = toolkit.use_stld_mgr();
	if (mgr_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	mppi::BankManager const* const bank_ptr = mgr_ptr->use_bank_man();
	// No bank means nothing to save, so this ends quietly, whereas a missing manager throws.
	if (bank_ptr == nullptr)
	{
		return;
	}

	_selector.set_title("Save preset bank");
	if (_selector.select_file_for_saving() != 0)
	{
		return;
	}
	const std::string path = _selector.get_filename();
	if (sys::FileOp::is_existing(path))
	{
		const int answer = sys::SimpleMessageBox::ask("Conflict", path + "\nalready exists. Overwrite ?",
			sys::SimpleMessageBox::Type_OK_CANCEL, 1);
		// Answer 0 alone goes on to the write.
		if (answer != 0)
		{
			return;
		}
	}
	const int ret = mppi::BtpbFileOp::save_bank(path.c_str(), *bank_ptr);
	if (ret == 0)
	{
		if (BrowserTreeListener* const tree_ptr = toolkit.use_tree_listener())
		{
			tree_ptr->rescan();
		}
	}
	else
	{
		sys::SimpleMessageBox::ask("Error", "Can't save bank file\n" + path + "\n\nCode " + std::to_string(ret),
			sys::SimpleMessageBox::Type_OK, 0);
	}
}
