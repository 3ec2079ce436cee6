#pragma once

#include "brn/zani/AnimatorListener.h"
#include "brn/zani/Primitive.h"
#include "brn/zani/PrimitivePtrOrder.h"

#include <cstdint>
#include <list>

namespace brn::zani
{

// An ordered list of children drawn back to front. A child removed while it
// animates stays listed, drawn and ticked ("dying") until its animations end;
// the container waits on the animator meanwhile.
//
// push_back, remove, stop and set_destroyable record atoms on the GUI thread;
// everything else runs on the video thread.
class PrimitiveContainer
:	public virtual Primitive
,	public AnimatorListener
{
public:
	typedef std::list<PrimitivePtrOrder> PrimList;

	PrimitiveContainer() = default;
	~PrimitiveContainer() override;

	// GUI thread.
	void push_back(Primitive& child);
	void remove(Primitive& child);
	void stop() override;
	void set_destroyable() override;

	// Video thread.
	void do_push_back(Primitive* child_ptr);
	void do_remove(Primitive* child_ptr, bool immediate_flag);
	void do_clear(bool immediate_flag);
	void do_stop() override;
	void tick(double time) override;
	bool is_animating() override;

	PrimList::iterator find_child(Primitive* child_ptr);
	PrimList const& get_children() const { return _child_list; }
	bool is_waiting() const { return _waiting_flag; }

	// Marks pushed while displaying: off unless enabled.
	void enable_mark(uint32_t value) { _mark_flag = true; _mark_value = value; }
	void add_mark(GraphicContext& context);
	void invalidate_children();
	void display_children(GraphicContext& context);

protected:
	bool do_remove_child(Primitive& child, bool force) override;

private:
	static void do_push_back_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);
	static void do_remove_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);
	static void do_stop_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);

	void leave_animator();
	bool is_displayable(Primitive& child, zgeo::Rect const& clip, float inv_w, float inv_h);

	bool _mark_flag = false;
	uint32_t _mark_value = 0;
	PrimList _child_list;
	bool _waiting_flag = false;
};

}  // namespace brn::zani
