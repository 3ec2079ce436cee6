#pragma once

namespace brn::zgeo
{

// The root of a widget tree's pop-up menus; none is made here.
class WidgetMenuRoot
{
public:
	virtual ~WidgetMenuRoot() = default;
};

}  // namespace brn::zgeo
