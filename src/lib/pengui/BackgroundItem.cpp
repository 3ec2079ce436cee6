/*
 * Draws a picture on a redraw message and asks for a redraw of its area through the same message
 * route; other messages are ignored with 0.
 */
#include "pengui/BackgroundItem.h"

#include "pengui/Invalidate.h"
#include "pengui/Redraw.h"

namespace pengui
{

int BackgroundItem::invalidate()
{
	Invalidate msg(_pic.get_src_clipper().moved(get_coord()));
	return send_message(msg);
}

int BackgroundItem::do_send_message(MessageInterface& msg)
{
	if (auto const* redraw_ptr = dynamic_cast<Redraw*>(&msg))
	{
		Coord2D const& pos = get_coord();
		// The picture works in its own coordinates, so the item's position is taken off.
		Rect const zone = redraw_ptr->get_dest_rect().moved(Coord2D(-pos.x, -pos.y));
		_pic.blit(zone, redraw_ptr->get_rend_buf_ref());
	}
	return 0;
}

}  // namespace pengui
