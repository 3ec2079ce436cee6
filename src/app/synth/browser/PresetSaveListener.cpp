/*
 * Routes a save click to the base class, as one program or as the whole bank, according to what
 * the tree has selected.
 */
#include "synth/browser/PresetSaveListener.h"

#include "synth/browser/BrowserTreeListener.h"
#include "synth/browser/JxvPresetBrowserToolkit.h"

void PresetSaveListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != 0)
	{
		return;
	}
	BrowserTreeListener& tree = *use_browser_toolkit().use_tree_listener();
	std::string path;
	tree.get_bank_path(path);
	// Tested before the bank, so a placeholder line stops here and doesn't fall through to a
	// whole-bank write.
	if (tree.is_preset_selected())
	{
		// A placeholder line names no program.
		if (tree.get_preset_nbr() >= 0)
		{
			save_cur_preset(path, tree.get_preset_nbr());
		}
	}
	else if (tree.is_bank_selected())
	{
		save_bank(path);
	}
}
