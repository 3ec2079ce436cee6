/*
 * Carries out a load click by reading the selected bank file into a bank of its own, then handing
 * either that whole bank or one numbered program to the base class.
 */
#include "synth/browser/PresetLoadListener.h"

#include "synth/browser/BrowserTreeListener.h"
#include "synth/browser/JxvPresetBrowserToolkit.h"

#include "mppi/host/BankManager.h"

void PresetLoadListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != 0)
	{
		return;
	}
	BrowserTreeListener& tree = *use_browser_toolkit().use_tree_listener();
	std::string path;
	tree.get_bank_path(path);
	const bool bank_flag = tree.is_bank_selected();
	// A placeholder line names no program.
	const bool preset_flag = tree.is_preset_selected() && tree.get_preset_nbr() >= 0;
	if (! bank_flag && ! preset_flag)
	{
		return;
	}
	mppi::BankManager bank;
	// The file is read whole even for one program; on failure the plug-in keeps its bank.
	if (load_bank_from_file(bank, path) != 0)
	{
		return;
	}
	if (bank_flag)
	{
		do_load_bank(bank, false);
	}
	else
	{
		do_load_preset(bank, tree.get_preset_nbr(), false);
	}
}
