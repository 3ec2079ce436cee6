#include "brn/zwin/GraphicStateStack.h"

namespace brn::zwin
{

void GraphicStateStack::push(GraphicState const& state)
{
	// Copied first: growing the vector would move the slot it may refer to.
	GraphicState const tmp = state;
	++_depth;
	if (_slots.size() < _depth)
	{
		_slots.resize(_depth);
	}
	_slots [_depth - 1] = tmp;
}

}  // namespace brn::zwin
