/*
 * Turns event code 1 of the root box into a folder chooser opened at the tree's present root; once
 * a folder is accepted, the tree takes it and rescans before the hook runs, so the hook can read
 * the new root.
 */
#include "synth/browser/BrowserRootTbListener.h"

#include "synth/browser/BrowserTreeListener.h"
#include "synth/browser/JxvPresetBrowserToolkit.h"

#include "sys/DirectorySelector.h"

#include <typeinfo>

void BrowserRootTbListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == 1)
	{
		change_tree_root();
	}
}

void BrowserRootTbListener::change_tree_root()
{
	BrowserTreeListener* const tree_ptr = JxvPresetBrowserToolkit::use(use_toolkit()).use_tree_listener();
	if (tree_ptr == nullptr)
	{
		return;
	}
	sys::DirectorySelector selector;
	selector.set_title("Select the root directory:");
	selector.set_dir_path(tree_ptr->get_root());
	if (selector.select_directory() == 0)
	{
		tree_ptr->set_root_and_rescan(selector.get_dir_path());
		if (_chosen_hook)
		{
			_chosen_hook();
		}
	}
}
