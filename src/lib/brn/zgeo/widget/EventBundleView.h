#pragma once

#include "brn/zgeo/widget/EventBase.h"

#include <cstdint>

namespace brn::zgeo
{

// Sent by a bundle view to its tree.
class EventBundleView
:	public EventBase
{
public:
	enum Type : int32_t
	{
		Type_LAYOUT_CHANGED = 0
	};

	explicit EventBundleView(Type type) : _type(type) {}
	~EventBundleView() override = default;

	Type get_type() const { return _type; }

private:
	Type _type;
};

}  // namespace brn::zgeo
