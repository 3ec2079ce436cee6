#pragma once

#include "mppi/editor/PresetListenerBase.h"

// The scope toggle: off, loads and stores take the whole program; on, only
// the parts the pane's part filter lets through.
class PresetScopeListener : public virtual mppi::PresetListenerBase
{
public:
	enum Type
	{
		Type_WHOLE = 0,
		Type_PART = 1
	};

	~PresetScopeListener() override = default;

	void set_scope_type(Type type);
	// Part for a value that is not a number too.
	Type get_scope_type() const;
};
