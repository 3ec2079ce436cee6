#pragma once

#include "brn/zani/TypeBool.h"
#include "brn/zani/TypePoint.h"
#include "brn/zgeo/Margin.h"
#include "brn/zgeo/Rect.h"

#include <cstdint>
#include <vector>

namespace brn::zani
{

class Animatable;
class GraphicContext;

// A node of the animated drawing tree. Built and configured on the GUI thread,
// which reaches it only through atoms of the pending transaction; lives,
// animates, draws and dies on the video thread. Every aspect has it as a
// virtual base, so a node holds exactly one.
class Primitive
{
	// First: the properties below enter it as they are built.
	std::vector<Animatable*> _animatable_arr;

public:
	// Translates the drawing context by the origin for the scope of a display.
	class Auto
	{
	public:
		Auto(Primitive& prim, GraphicContext& context);
		~Auto();
		Auto(Auto const&) = delete;
		Auto& operator=(Auto const&) = delete;

	private:
		Primitive& _prim;
		GraphicContext& _context;
		float _saved_tx = 0;
		float _saved_ty = 0;
	};

	Primitive();
	virtual ~Primitive();

	Primitive(Primitive const&) = delete;
	Primitive& operator=(Primitive const&) = delete;

	// GUI thread.
	void set_name(char const* name_0) { _name_0 = name_0; }
	char const* get_name() const { return _name_0; }
	void remove_from_parents();
	virtual void set_destroyable();
	virtual void stop();

	// Video thread.
	virtual void init_display() {}
	virtual void restore_display() {}
	virtual void display(GraphicContext& /*context*/) {}
	virtual void invalidate(zgeo::Rect const& rect, zgeo::Margin const& margin);
	virtual void do_stop();
	virtual bool is_animating();
	virtual bool is_visible();
	virtual bool was_visible();
	virtual void invalidate_all();

	void do_invalidate(zgeo::Rect const& rect, zgeo::Margin const& margin);
	void set_bounding_box(zgeo::Rect const& rect, zgeo::Margin const& margin);
	bool has_bounding_box() const { return _bounding_box_flag; }
	zgeo::Rect get_bounding_box() const { return _bounding_box; }
	zgeo::Margin get_margin() const { return _margin; }
	bool is_destroyable() const { return _destroyable_flag; }

	// Called by the containers when they add or remove this child. A child
	// marked destroyable is deleted by the detachment that leaves it without
	// parents: the caller must not use it afterwards.
	void do_attach(Primitive& parent);
	void do_detach(Primitive& parent);
	void do_remove_from_parents(bool force);
	std::vector<Primitive*> const& get_parents() const { return _parent_arr; }

	void inc_ref_cnt() { ++ _ref_cnt; }
	void dec_ref_cnt() { -- _ref_cnt; }
	bool is_referenced() const { return _ref_cnt != 0; }

	// Either thread, while a property is built or destroyed.
	void add_animatable(Animatable& animatable);
	void remove_animatable(Animatable& animatable);

	// Property handlers, video thread.
	void visibility_changed();
	void origin_changed_prev();
	void origin_changed();

	TypeBool<Primitive> visibility;
	TypePoint<Primitive> origin;

protected:
	void set_no_bounding_box() { _bounding_box_flag = false; }

	virtual void do_notify_attached(Primitive& /*parent*/) {}
	virtual void do_notify_detaching(Primitive& /*parent*/) {}
	// A container detaches the child now, or keeps it until its animation
	// ends unless forced. Anything else is no container and keeps it: false.
	virtual bool do_remove_child(Primitive& /*child*/, bool /*force*/) { return false; }

private:
	static void do_init_display_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);
	static void do_remove_from_parents_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);
	static void do_set_destroyable_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);

	void destroy_if_orphan();

	char const* _name_0 = nullptr;
	bool _bounding_box_flag = true;
	zgeo::Rect _bounding_box;
	zgeo::Margin _margin;
	bool _destroyable_flag = false;
	bool _removing_flag = false;
	std::vector<Primitive*> _parent_arr;
	int32_t _ref_cnt = 0;
};

}  // namespace brn::zani
