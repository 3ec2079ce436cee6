#pragma once

#include "brn/zani/PrimitiveContainer.h"

namespace brn::zani
{

// The plain container: draws its children at its origin. It has no bounding
// box, so it is never culled, and invalidates everything rather than walking
// its subtree.
class Layer
:	public PrimitiveContainer
{
public:
	Layer();
	~Layer() override = default;

	// Video thread.
	void display(GraphicContext& context) override;
	void invalidate_all() override;

private:
	bool _invalidate_whole_flag = true;
};

}  // namespace brn::zani
