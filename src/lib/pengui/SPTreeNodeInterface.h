#pragma once

#include "pengui/MessageHandlerInterface.h"
#include "pengui/Rect.h"

#include <limits>

namespace pengui
{

// Base of every node of the window's two trees: upward messages climb to
// the father, the others go to the node's own handler.
class SPTreeNodeInterface : public MessageHandlerInterface
{
public:
	SPTreeNodeInterface() = default;
	SPTreeNodeInterface(SPTreeNodeInterface const&) = delete;
	SPTreeNodeInterface& operator=(SPTreeNodeInterface const&) = delete;
	~SPTreeNodeInterface() override = default;

	int send_message(MessageInterface& msg) override;
	virtual void refresh_coord(Coord2D const& pos);

	Coord2D const& get_coord() const { return _pos; }
	void set_father(MessageHandlerInterface* father_ptr) { _father_ptr = father_ptr; }
	MessageHandlerInterface* get_father() const { return _father_ptr; }
	bool is_shown() const { return _shown_flag; }
	void set_show_flag(bool shown) { _shown_flag = shown; }
	Rect const& get_area() const { return _area; }
	void set_area(Rect const& area) { _area = area; }

	// Re-places everything below the node from its own position.
	void refresh_child_coord();
	int invalidate_all();

protected:
	virtual void do_set_show_flag() {}
	virtual int do_send_message(MessageInterface& msg);

private:
	static constexpr std::int32_t unplaced = std::numeric_limits<std::int32_t>::min();
	static constexpr std::int32_t area_lim = 536870911;

	Coord2D _pos { unplaced, unplaced };
	MessageHandlerInterface* _father_ptr = nullptr;
	bool _shown_flag = false;
	Rect _area { -area_lim - 1, -area_lim - 1, area_lim, area_lim };
};

}  // namespace pengui
