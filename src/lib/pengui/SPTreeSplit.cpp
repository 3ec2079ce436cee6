/*
 * Lays child nodes out as consecutive bands along x or y and passes a downward message on to the
 * bands its destination rectangle touches. No band stores its position: refresh_coord() and the
 * coordinate lookup both add up the extents from the split's own corner, so list order is screen
 * order. insert() and erase() raise a shared flag that ends a dispatch in progress, whose indices
 * would no longer fit the list.
 */
#include "pengui/SPTreeSplit.h"

#include "pengui/MessageDown.h"
#include "pengui/ShowObject.h"

namespace pengui
{

SPTreeSplit::~SPTreeSplit()
{
	for (auto const& subdiv : _subdiv_arr)
	{
		// A node that has since been given another father keeps it.
		if (subdiv._node_ptr->get_father() == this)
		{
			subdiv._node_ptr->set_father(nullptr);
		}
	}
}

void SPTreeSplit::refresh_coord(Coord2D const& pos)
{
	SPTreeNodeInterface::refresh_coord(pos);
	bool const along_x = (_type != 0);
	// Wide arithmetic: extents of an unplaced split may run past int32.
	long long qx = pos.x;
	long long qy = pos.y;
	for (auto const& subdiv : _subdiv_arr)
	{
		subdiv._node_ptr->refresh_coord(Coord2D(std::int32_t(qx), std::int32_t(qy)));
		(along_x ? qx : qy) += subdiv._extent;
	}
	Rect area = get_area();
	area.left = pos.x;
	area.top = pos.y;
	(along_x ? area.right : area.bottom) = std::int32_t(along_x ? qx : qy);
	set_area(area);
}

int SPTreeSplit::get_total_offset_to(int n) const
{
	int total = 0;
	for (int i = 0; i < n && i < get_nbr_subdivs(); ++i)
	{
		total += _subdiv_arr[i]._extent;
	}
	return total;
}

// The result is clamped: a point before the first band gives 0, one past the end gives the last
// band, and an empty list gives -1. With extents 10, 20, 30 starting at 0, coordinate 10 gives 1,
// since a border belongs to the band after it.
int SPTreeSplit::get_subdiv_index_by_coord(Coord2D const& p) const
{
	int const last = get_nbr_subdivs() - 1;
	if (last <= 0)
	{
		return last;
	}
	bool const along_x = (_type != 0);
	long long const c = along_x ? p.x : p.y;
	long long edge = along_x ? get_coord().x : get_coord().y;
	for (int i = 0; i < last; ++i)
	{
		edge += _subdiv_arr[i]._extent;
		if (c < edge)
		{
			return i;
		}
	}
	return last;
}

int SPTreeSplit::push_back(SPTreeNodeInterface& node, int extent)
{
	return insert(node, extent, get_nbr_subdivs());
}

int SPTreeSplit::insert(SPTreeNodeInterface& node, int extent, int index)
{
	if (index < 0 || index > get_nbr_subdivs())
	{
		return -1;
	}
	node.set_father(this);
	_subdiv_arr.insert(_subdiv_arr.begin() + index, SPTreeSubdiv(node, extent));
	attach(node);
	_list_changed_flag = true;
	return get_nbr_subdivs();
}

int SPTreeSplit::erase(int index)
{
	if (!is_valid_index(index))
	{
		return -1;
	}
	ShowObject hide(MessageDown::BROADCAST, false);
	_subdiv_arr[index]._node_ptr->send_message(hide);
	_subdiv_arr.erase(_subdiv_arr.begin() + index);
	refresh_child_coord();
	_list_changed_flag = true;
	return 0;
}

int SPTreeSplit::change(SPTreeNodeInterface& node, int extent, int index)
{
	if (!is_valid_index(index))
	{
		return -1;
	}
	SPTreeNodeInterface& old_node = *_subdiv_arr[index]._node_ptr;
	ShowObject hide(MessageDown::BROADCAST, false);
	old_node.send_message(hide);
	// Cleared before the new father is set, so that passing the node already in place leaves it
	// attached.
	old_node.set_father(nullptr);
	node.set_father(this);
	_subdiv_arr[index] = SPTreeSubdiv(node, extent);
	attach(node);
	return 0;
}

// Places the new child and tells it the split's shown state.
void SPTreeSplit::attach(SPTreeNodeInterface& node)
{
	refresh_child_coord();
	ShowObject show(MessageDown::BROADCAST, is_shown());
	node.send_message(show);
}

int SPTreeSplit::do_send_message(MessageInterface& msg)
{
	auto const* down_ptr = dynamic_cast<MessageDown*>(&msg);
	if (down_ptr == nullptr || _subdiv_arr.empty())
	{
		return 0;
	}
	Rect const& dest = down_ptr->get_dest_rect();
	int const first = get_subdiv_index_by_coord(Coord2D(dest.left, dest.top));
	int const last = get_subdiv_index_by_coord(Coord2D(dest.right, dest.bottom));
	_list_changed_flag = false;
	// The bounds were computed for the list as it stood, so a raised flag stops the loop; change()
	// keeps the indices valid and leaves the flag alone.
	for (int i = first; i <= last && !_list_changed_flag; ++i)
	{
		// change() may replace the node meanwhile: read it at each step.
		_subdiv_arr[i]._node_ptr->send_message(msg);
	}
	return 0;
}

}  // namespace pengui
