#include "synth/editor/PresetMemListener.h"

#include "synth/editor/JxvPresetPaneToolkit.h"
#include "synth/editor/PresetAllListener.h"
#include "synth/editor/preset_pane_fnc.h"

#include <typeinfo>

void PresetMemListener::set_action_type(Type type)
{
	preset_pane_set_on(use_ci(), type == Type_STORE);
}

PresetMemListener::Type PresetMemListener::get_action_type() const
{
	return preset_pane_is_on(use_ci()) ? Type_STORE : Type_LOAD;
}

// The All button follows the value the toggle is taking, not the one it
// still holds: store mode set off while already off must not enable it.
double PresetMemListener::change_num_val_user(double val, int /*priority*/)
{
	mppi::PresetListenerToolkitBase* const toolkit_ptr = use_toolkit();
	if (toolkit_ptr == nullptr)
	{
		return val;
	}
	JxvPresetPaneToolkit& toolkit = dynamic_cast<JxvPresetPaneToolkit&>(*toolkit_ptr);
	if (PresetAllListener* const all_ptr = toolkit.use_all_listener())
	{
		all_ptr->show_ci(! (val < 0.5));
	}
	return val;
}
