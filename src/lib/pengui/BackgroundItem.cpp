#include "pengui/BackgroundItem.h"

#include "pengui/Invalidate.h"
#include "pengui/Redraw.h"

namespace pengui
{

int BackgroundItem::invalidate()
{
	Rect const& clip = _pic.get_src_clipper();
	Coord2D const& pos = get_coord();
	Invalidate msg(clip.left + pos.x, clip.top + pos.y, clip.right + pos.x, clip.bottom + pos.y);
	return send_message(msg);
}

int BackgroundItem::do_send_message(MessageInterface& msg)
{
	if (auto const* redraw_ptr = dynamic_cast<Redraw*>(&msg))
	{
		Rect const& tile = redraw_ptr->get_dest_rect();
		Coord2D const& pos = get_coord();
		Rect const zone(tile.left - pos.x, tile.top - pos.y, tile.right - pos.x, tile.bottom - pos.y);
		_pic.blit(zone, redraw_ptr->get_rend_buf_ref());
	}
	return 0;
}

}  // namespace pengui
