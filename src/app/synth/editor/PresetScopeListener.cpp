/*
 * Maps the toggle's on and off to the two scopes; the control holds the state, not this object.
 */
#include "synth/editor/PresetScopeListener.h"

#include "synth/editor/preset_pane_fnc.h"

void PresetScopeListener::set_scope_type(Type type)
{
	preset_pane_set_on(use_ci(), type == Type_PART);
}

PresetScopeListener::Type PresetScopeListener::get_scope_type() const
{
	return preset_pane_is_on(use_ci()) ? Type_PART : Type_WHOLE;
}
