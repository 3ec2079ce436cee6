#pragma once

#include "pengui/MessageInterface.h"
#include "pengui/Rect.h"

namespace pengui
{

// Travels from the window down the trees, routed by its destination.
class MessageDown : public MessageInterface
{
public:
	static Rect const BROADCAST;

	explicit MessageDown(Rect const& dest) : _dest(dest) {}
	// The four numbers are top, left, bottom, right.
	MessageDown(int top, int left, int bottom, int right) : _dest(left, top, right, bottom) {}
	MessageDown(MessageDown const&) = default;
	MessageDown& operator=(MessageDown const&) = default;

	Rect const& get_dest_rect() const { return _dest; }

private:
	Rect _dest;
};

}  // namespace pengui
