/*
 * Keeps two lists of raw pointers, controls and sub-groups, and passes messages down to them.
 * Adding or erasing an element also tells it whether it is shown, and sets or clears its link back
 * to this group. Handlers that run inside those calls may edit the lists, so an edit raises a flag
 * that ends a walk over that list, and erase searches again after sending its notice.
 * do_send_message chooses by message type which list goes first and in what order.
 */
#include "pengui/CtrlGroupItem.h"

#include "pengui/ControlInterface.h"
#include "pengui/MessageDown.h"
#include "pengui/MouseMessage.h"
#include "pengui/ShowObject.h"

#include <algorithm>

namespace pengui
{

CtrlGroupItem::~CtrlGroupItem()
{
	for (ControlInterface* ctrl_ptr : _ctrl_arr)
	{
		// Only a control that still names this group is unlinked; one whose link now points to
		// another group keeps it.
		if (ctrl_ptr->get_group() == this)
		{
			ctrl_ptr->remove_from_group();
		}
	}
	for (CtrlGroupItem* group_ptr : _group_arr)
	{
		if (group_ptr->_owner_ptr == this)
		{
			group_ptr->_owner_ptr = nullptr;
			if (group_ptr->get_father() == this)
			{
				group_ptr->set_father(nullptr);
			}
		}
	}
	if (_owner_ptr != nullptr)
	{
		// Without this call the owner's list would keep a pointer to a destroyed group.
		_owner_ptr->forget(*this);
	}
}

void CtrlGroupItem::forget(ControlInterface const& ctrl)
{
	auto const it = std::find(_ctrl_arr.begin(), _ctrl_arr.end(), &ctrl);
	if (it != _ctrl_arr.end())
	{
		_ctrl_arr.erase(it);
		// A running walk tests this flag before its next step, so it does not index into the
		// shortened list.
		_ctrl_changed_flag = true;
	}
}

void CtrlGroupItem::forget(CtrlGroupItem const& group)
{
	auto const it = std::find(_group_arr.begin(), _group_arr.end(), &group);
	if (it != _group_arr.end())
	{
		_group_arr.erase(it);
		_group_changed_flag = true;
	}
}

int CtrlGroupItem::push_back(ControlInterface& ctrl)
{
	ctrl.set_group(*this);
	_ctrl_arr.push_back(&ctrl);
	_ctrl_changed_flag = true;
	// The new control learns the group's present state: added to a hidden group, it receives a
	// hide notice.
	ShowObject show(MessageDown::BROADCAST, is_shown());
	ctrl.send_message(show);
	return get_nbr_controls();
}

int CtrlGroupItem::erase(ControlInterface const& ctrl)
{
	auto const it = std::find(_ctrl_arr.begin(), _ctrl_arr.end(), &ctrl);
	if (it == _ctrl_arr.end())
	{
		return -1;
	}
	return erase(int(it - _ctrl_arr.begin()));
}

int CtrlGroupItem::erase(int index)
{
	if (index < 0 || index >= get_nbr_controls())
	{
		return -1;
	}
	ControlInterface& ctrl = *_ctrl_arr[index];
	ShowObject hide(MessageDown::BROADCAST, false);
	ctrl.send_message(hide);
	ctrl.remove_from_group();
	// The hide notice may have changed the list: remove by identity.
	auto const it = std::find(_ctrl_arr.begin(), _ctrl_arr.end(), &ctrl);
	// If the control has already left the list by now, there is nothing to erase and the call
	// still returns 0.
	if (it != _ctrl_arr.end())
	{
		_ctrl_arr.erase(it);
	}
	_ctrl_changed_flag = true;
	return 0;
}

int CtrlGroupItem::push_back(CtrlGroupItem& group)
{
	_group_arr.push_back(&group);
	_group_changed_flag = true;
	group.set_father(this);
	// The father link belongs to the tree; _owner_ptr records separately whose list holds the
	// group, and both ends of the destructor's clean-up depend on it.
	group._owner_ptr = this;
	ShowObject show(MessageDown::BROADCAST, is_shown());
	group.send_message(show);
	return int(_group_arr.size());
}

int CtrlGroupItem::erase(CtrlGroupItem const& group)
{
	auto it = std::find(_group_arr.begin(), _group_arr.end(), &group);
	if (it == _group_arr.end())
	{
		return -1;
	}
	// The parameter is const, so the list supplies the pointer that can be messaged and changed.
	// The iterator itself may be invalid after the hide notice, hence the second search.
	CtrlGroupItem* const group_ptr = *it;
	ShowObject hide(MessageDown::BROADCAST, false);
	group_ptr->send_message(hide);
	it = std::find(_group_arr.begin(), _group_arr.end(), &group);
	if (it != _group_arr.end())
	{
		_group_arr.erase(it);
	}
	// Messages the removed group passes up must not reach its former father.
	if (group_ptr->get_father() == this)
	{
		group_ptr->set_father(nullptr);
	}
	if (group_ptr->_owner_ptr == this)
	{
		group_ptr->_owner_ptr = nullptr;
	}
	_group_changed_flag = true;
	refresh_child_coord();
	return 0;
}

void CtrlGroupItem::invalidate()
{
	if (!is_shown())
	{
		return;
	}
	_ctrl_changed_flag = false;
	for (std::size_t i = 0; i < _ctrl_arr.size() && !_ctrl_changed_flag; ++i)
	{
		_ctrl_arr[i]->refresh_display();
	}
	_group_changed_flag = false;
	for (std::size_t i = 0; i < _group_arr.size() && !_group_changed_flag; ++i)
	{
		_group_arr[i]->invalidate();
	}
}

void CtrlGroupItem::refresh_coord(Coord2D const& pos)
{
	SPTreeNodeInterface::refresh_coord(pos);
	for (auto* group_ptr : _group_arr)
	{
		group_ptr->refresh_coord(pos);
	}
	for (auto* ctrl_ptr : _ctrl_arr)
	{
		// A group placed at (100, 50) gives a control with relative position (10, 5) the position
		// (110, 55).
		ctrl_ptr->refresh_coord(pos + ctrl_ptr->get_rel_coord());
	}
}

// A point destination asks the control's hit test; any other destination
// meets the control's box placed at the group's position.
bool CtrlGroupItem::is_hit(ControlInterface const& ctrl, Rect const& dest) const
{
	if (dest.is_point())
	{
		return ctrl.check_point(Coord2D(dest.left, dest.top));
	}
	// Wide arithmetic: the default box and an unplaced group sit at the int32 minimum.
	long long const ox = (long long) get_coord().x + ctrl.get_rel_coord().x;
	long long const oy = (long long) get_coord().y + ctrl.get_rel_coord().y;
	Rect const& box = ctrl.get_box();
	// Strict comparisons exclude edges that merely touch: a box from 0 to 20 at offset 100 spans
	// 100 to 120, so a destination starting at 119 overlaps it and one starting at 120 does not.
	return dest.left < box.right + ox && box.left + ox < dest.right
	    && dest.top < box.bottom + oy && box.top + oy < dest.bottom;
}

int CtrlGroupItem::send_to_controls(MessageInterface& msg, Rect const& dest, bool top_first_flag)
{
	_ctrl_changed_flag = false;
	int const nbr = get_nbr_controls();
	for (int k = 0; k < nbr && !_ctrl_changed_flag; ++k)
	{
		// With three controls, top first visits 2, 1, 0 and the other order 0, 1, 2. The count is
		// read once because a change to the list ends the loop.
		ControlInterface& ctrl = *_ctrl_arr[top_first_flag ? nbr - 1 - k : k];
		if (is_hit(ctrl, dest))
		{
			int const ret = ctrl.send_message(msg);
			if (ret != 0)
			{
				return ret;
			}
		}
	}
	return 0;
}

int CtrlGroupItem::send_to_groups(MessageInterface& msg, bool top_first_flag)
{
	_group_changed_flag = false;
	int ret = 0;
	int const nbr = int(_group_arr.size());
	for (int k = 0; k < nbr && !_group_changed_flag && ret == 0; ++k)
	{
		// No hit test is made for a sub-group: it receives the message and tests its own controls.
		ret = _group_arr[top_first_flag ? nbr - 1 - k : k]->send_message(msg);
	}
	return ret;
}

int CtrlGroupItem::do_send_message(MessageInterface& msg)
{
	auto const* down_ptr = dynamic_cast<MessageDown*>(&msg);
	if (down_ptr == nullptr)
	{
		// Messages that do not travel downwards are not delivered here, and 0 reports them as
		// unhandled.
		return 0;
	}
	Rect const& dest = down_ptr->get_dest_rect();
	if (dynamic_cast<MouseMessage*>(&msg) != nullptr)
	{
		int const ret = send_to_controls(msg, dest, true);
		// A non-zero answer from a control keeps the mouse message from the sub-groups beneath it.
		return (ret != 0) ? ret : send_to_groups(msg, true);
	}
	int const ret = send_to_groups(msg, false);
	return (ret != 0) ? ret : send_to_controls(msg, dest, false);
}

}  // namespace pengui
