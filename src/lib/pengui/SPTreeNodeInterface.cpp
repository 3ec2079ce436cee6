/*
 * Routes messages through a node. A MessageUp is handed to the father, or answered with -1 where
 * there is none; anything else goes to do_send_message.
 */
#include "pengui/SPTreeNodeInterface.h"

#include "pengui/Invalidate.h"
#include "pengui/ShowObject.h"

namespace pengui
{

int SPTreeNodeInterface::send_message(MessageInterface& msg)
{
	if (dynamic_cast<MessageUp*>(&msg) != nullptr)
	{
		return (_father_ptr != nullptr) ? _father_ptr->send_message(msg) : -1;
	}
	if (auto const* show_ptr = dynamic_cast<ShowObject*>(&msg))
	{
		// Stored before the handler runs, so an override already sees the new state.
		_shown_flag = show_ptr->is_shown();
	}
	return do_send_message(msg);
}

void SPTreeNodeInterface::refresh_coord(Coord2D const& pos)
{
	_pos = pos;
}

void SPTreeNodeInterface::refresh_child_coord()
{
	refresh_coord(_pos);
}

int SPTreeNodeInterface::invalidate_all()
{
	Invalidate msg(_area);
	return send_message(msg);
}

int SPTreeNodeInterface::do_send_message(MessageInterface& /*msg*/)
{
	return 0;
}

}  // namespace pengui
