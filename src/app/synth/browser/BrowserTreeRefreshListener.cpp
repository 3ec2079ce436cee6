#include "synth/browser/BrowserTreeRefreshListener.h"

#include "synth/browser/BrowserTreeListener.h"
#include "synth/browser/JxvPresetBrowserToolkit.h"

#include <typeinfo>

void BrowserTreeRefreshListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != 0)
	{
		return;
	}
	if (BrowserTreeListener* const tree_ptr = JxvPresetBrowserToolkit::use(use_toolkit()).use_tree_listener())
	{
		// A scan that fails keeps the tree on screen.
		tree_ptr->rescan();
	}
}
