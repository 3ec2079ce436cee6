/*
 * Downcasts a listener's toolkit, with one exception type for null and for a wrong kind.
 */
#include "synth/browser/JxvPresetBrowserToolkit.h"

#include <typeinfo>

JxvPresetBrowserToolkit& JxvPresetBrowserToolkit::use(mppi::PresetListenerToolkitBase* toolkit_ptr)
{
	if (toolkit_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	return dynamic_cast<JxvPresetBrowserToolkit&>(*toolkit_ptr);
}
