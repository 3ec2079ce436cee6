#pragma once

#include "pengui/SPTreeNodeInterface.h"

#include <vector>

namespace pengui
{

// Cuts its area into consecutive bands along one axis and routes a
// downward message only to the bands its destination touches.
class SPTreeSplit : public virtual SPTreeNodeInterface
{
public:
	// Any non-zero type lays the bands out along x (extents are widths).
	enum Type
	{
		Type_Y = 0,
		Type_X = 1
	};

	class SPTreeSubdiv
	{
	public:
		SPTreeSubdiv(SPTreeNodeInterface& node, int extent) : _node_ptr(&node), _extent(extent) {}

		SPTreeNodeInterface* _node_ptr;
		int _extent;
	};

	SPTreeSplit() = default;
	explicit SPTreeSplit(Type type) : _type(type) {}
	// Children left behind would climb to a dead father. As everywhere in
	// the toolkit, a child is removed before it is destroyed.
	~SPTreeSplit() override;

	void refresh_coord(Coord2D const& pos) override;

	int get_type() const { return _type; }
	void set_type(int type) { _type = type; }
	int get_nbr_subdivs() const { return int(_subdiv_arr.size()); }
	// null for an index outside the list.
	SPTreeNodeInterface* use_subdiv_node(int index) const
	{
		return is_valid_index(index) ? _subdiv_arr [std::size_t(index)]._node_ptr : nullptr;
	}
	int get_total_offset_to(int n) const;
	int get_subdiv_index_by_coord(Coord2D const& p) const;

	// Return the new number of subdivisions, or -1 for an index outside the list.
	int push_back(SPTreeNodeInterface& node, int extent);
	int insert(SPTreeNodeInterface& node, int extent, int index);
	// Return 0, or -1 for an index outside the list.
	int erase(int index);
	int change(SPTreeNodeInterface& node, int extent, int index);

protected:
	int do_send_message(MessageInterface& msg) override;

private:
	bool is_valid_index(int index) const { return index >= 0 && index < get_nbr_subdivs(); }
	void attach(SPTreeNodeInterface& node);

	int _type = -1;
	std::vector<SPTreeSubdiv> _subdiv_arr;
	bool _list_changed_flag = false;
};

}  // namespace pengui
