#pragma once

#include "pengui/CtrlGroupNodeInterface.h"

#include <cstddef>
#include <vector>

namespace pengui
{

class ControlInterface;

// A leaf of the control tree holding controls and overlaid sub-groups,
// none of them owned. Later elements lie above earlier ones; sub-groups lie
// below the group's own controls. Mouse messages visit them topmost first,
// everything else bottom first. A change to a list ends any walk over it.
// Whichever goes first, a group, its controls and its sub-groups forget each
// other.
class CtrlGroupItem : public CtrlGroupNodeInterface
{
public:
	CtrlGroupItem() = default;
	~CtrlGroupItem() override;
	CtrlGroupItem(CtrlGroupItem const&) = delete;
	CtrlGroupItem& operator=(CtrlGroupItem const&) = delete;

	// Return the new number of elements, or 0 / -1 for erase.
	int push_back(ControlInterface& ctrl);
	int erase(ControlInterface const& ctrl);
	int erase(int index);
	int push_back(CtrlGroupItem& group);
	int erase(CtrlGroupItem const& group);
	int get_nbr_controls() const { return int(_ctrl_arr.size()); }
	// Bottom first; the index is not checked.
	ControlInterface* use_control(int index) const { return _ctrl_arr [std::size_t(index)]; }
	int get_nbr_groups() const { return int(_group_arr.size()); }
	// The index is not checked.
	CtrlGroupItem* use_group(int index) const { return _group_arr [std::size_t(index)]; }

	// An element that goes: dropped from the list, nothing sent.
	void forget(ControlInterface const& ctrl);
	void forget(CtrlGroupItem const& group);

	// Refreshes every control and sub-group while shown.
	void invalidate();
	// Sub-groups overlay the group: they take its own position.
	void refresh_coord(Coord2D const& pos) override;

protected:
	int do_send_message(MessageInterface& msg) override;

private:
	bool is_hit(ControlInterface const& ctrl, Rect const& dest) const;
	int send_to_controls(MessageInterface& msg, Rect const& dest, bool top_first_flag);
	int send_to_groups(MessageInterface& msg, bool top_first_flag);

	std::vector<CtrlGroupItem*> _group_arr;
	std::vector<ControlInterface*> _ctrl_arr;
	CtrlGroupItem* _owner_ptr = nullptr;  // the group this one is a sub-group of
	bool _ctrl_changed_flag = false;
	bool _group_changed_flag = false;
};

}  // namespace pengui
