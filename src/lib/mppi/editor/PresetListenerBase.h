#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class PresetListenerToolkitBase;

// A control listener of the preset pane or browser, attached to its toolkit
// once when the editor builds.
class PresetListenerBase : public virtual pengui::DefaultEventListener
{
public:
	void set_toolkit(PresetListenerToolkitBase& toolkit) { _toolkit_ptr = &toolkit; }
	PresetListenerToolkitBase* use_toolkit() { return _toolkit_ptr; }
	PresetListenerToolkitBase const* use_toolkit() const { return _toolkit_ptr; }

private:
	PresetListenerToolkitBase* _toolkit_ptr = nullptr;
};

}  // namespace mppi
