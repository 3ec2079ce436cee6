#pragma once

#include "pengui/MessageDown.h"

namespace pengui
{

// Tells a node or control that it is being shown or hidden.
class ShowObject : public MessageDown
{
public:
	ShowObject(Rect const& dest, bool shown) : MessageDown(dest), _shown_flag(shown) {}

	bool is_shown() const { return _shown_flag; }

private:
	bool _shown_flag;
};

}  // namespace pengui
