/*
 * Rescans the preset tree on event code 0 and ignores other codes. A null toolkit, or one of
 * another type, throws std::bad_cast; a null tree listener is passed over.
 */
#include "synth/BrowserTreeRefreshListener.h"

#include "synth/BrowserTreeListener.h"
#include "synth/JxvPresetBrowserToolkit.h"

#include <typeinfo>

void BrowserTreeRefreshListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != 0)
	{
		return;
	}
	mppi::PresetListenerToolkitBase* const base_ptr = use_toolkit();
	if (base_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	if (BrowserTreeListener* const tree_ptr = dynamic_cast<JxvPresetBrowserToolkit&>(*base_ptr).use_tree_listener())
	{
		// A scan that fails keeps the tree on screen.
		tree_ptr->rescan();
	}
}
