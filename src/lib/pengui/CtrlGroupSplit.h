/*
 * Makes a split node usable as a node of the control tree.
 */
#pragma once

#include "pengui/CtrlGroupNodeInterface.h"
#include "pengui/SPTreeSplit.h"

namespace pengui
{

class CtrlGroupSplit : public virtual CtrlGroupNodeInterface, public virtual SPTreeSplit
{
public:
	CtrlGroupSplit() = default;
	// SPTreeSplit is a virtual base, so a class derived from this one must pass it the type
	// itself.
	explicit CtrlGroupSplit(Type type) : SPTreeSplit(type) {}
};

}  // namespace pengui
