#pragma once

#include "mppi/editor/PresetListenerBase.h"

// The store toggle: on, a slot click stores; off, it loads. The All button
// is usable only while it is on.
class PresetMemListener : public virtual mppi::PresetListenerBase
{
public:
	enum Type
	{
		Type_LOAD = 0,
		Type_STORE = 1
	};

	~PresetMemListener() override = default;

	void set_action_type(Type type);
	// Store for a value that is not a number too.
	Type get_action_type() const;

	double change_num_val_user(double val, int priority) override;
};
