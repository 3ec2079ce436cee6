/*
 * Combines a split node with the background node type so that it can sit in the background tree.
 */
#pragma once

#include "pengui/BackgroundNodeInterface.h"
#include "pengui/SPTreeSplit.h"

namespace pengui
{

class BackgroundSplit : public virtual BackgroundNodeInterface, public virtual SPTreeSplit
{
public:
	BackgroundSplit() = default;
	// SPTreeSplit is a virtual base, so a class derived further must pass the type to it itself.
	explicit BackgroundSplit(Type type) : SPTreeSplit(type) {}
};

}  // namespace pengui
