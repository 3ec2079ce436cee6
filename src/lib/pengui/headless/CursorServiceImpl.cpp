/*
 * Logs each hide, show and warp request in order; a hide raises the count and a show lowers it, so
 * it may go negative.
 */
#include "pengui/headless/CursorServiceImpl.h"

namespace pengui::headless
{

void CursorServiceImpl::do_hide_cursor()
{
	++_hide_count;
	_record_arr.push_back(Record { Op_HIDE, Coord2D() });
}

void CursorServiceImpl::do_show_cursor()
{
	--_hide_count;
	_record_arr.push_back(Record { Op_SHOW, Coord2D() });
}

void CursorServiceImpl::do_warp_cursor(Coord2D const& pos)
{
	_pos = pos;
	_record_arr.push_back(Record { Op_WARP, pos });
}

}  // namespace pengui::headless
