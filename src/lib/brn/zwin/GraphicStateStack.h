#pragma once

#include "brn/zwin/GraphicState.h"

#include <cstdint>
#include <vector>

namespace brn::zwin
{

// Slots above the depth keep their content and are reused by the next push,
// so save and restore allocate nothing once the deepest level was reached.
class GraphicStateStack
{
public:
	GraphicStateStack() = default;
	virtual ~GraphicStateStack() = default;

	// The argument may be the top slot itself.
	void push(GraphicState const& state);
	GraphicState& top() { return _slots [_depth - 1]; }
	GraphicState const& top() const { return _slots [_depth - 1]; }
	// Nothing is destroyed.
	void pop() { --_depth; }
	uint32_t get_depth() const { return _depth; }

private:
	uint32_t _depth = 0;
	std::vector<GraphicState> _slots;
};

}  // namespace brn::zwin
