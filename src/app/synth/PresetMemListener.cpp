#include "PresetMemListener.h"

#include "JxvPresetPaneToolkit.h"
#include "PresetAllListener.h"

#include "pengui/ControlInterface.h"

#include <typeinfo>

namespace
{

constexpr int PRIORITY_IMPOSED = 200;

}  // namespace

void PresetMemListener::set_action_type(Type type)
{
	if (pengui::ControlInterface* const ctrl_ptr = use_ci())
	{
		ctrl_ptr->set_val_user((type == Type_STORE) ? 1.0 : 0.0, PRIORITY_IMPOSED);
	}
}

PresetMemListener::Type PresetMemListener::get_action_type() const
{
	pengui::ControlInterface const* const ctrl_ptr = use_ci();
	if (ctrl_ptr == nullptr)
	{
		return Type_LOAD;
	}
	const double val = ctrl_ptr->get_val();
	return (val < 0.5) ? Type_LOAD : Type_STORE;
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
