/*
 * Translates the preset scope to a control value and back: part is 1, whole is 0, and a reading of
 * exactly 0.5 counts as part. Without a control, setting does nothing and reading gives whole.
 */
#include "PresetScopeListener.h"

#include "pengui/ControlInterface.h"

namespace
{

constexpr int PRIORITY_IMPOSED = 200;

}  // namespace

void PresetScopeListener::set_scope_type(Type type)
{
	if (pengui::ControlInterface* const ctrl_ptr = use_ci())
	{
		ctrl_ptr->set_val_user((type == Type_PART) ? 1.0 : 0.0, PRIORITY_IMPOSED);
	}
}

PresetScopeListener::Type PresetScopeListener::get_scope_type() const
{
	pengui::ControlInterface const* const ctrl_ptr = use_ci();
	if (ctrl_ptr == nullptr)
	{
		return Type_WHOLE;
	}
	return (ctrl_ptr->get_val() < 0.5) ? Type_WHOLE : Type_PART;
}
