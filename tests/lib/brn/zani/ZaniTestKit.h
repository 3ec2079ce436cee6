#pragma once

#include "brn/zani/Primitive.h"
#include "brn/zani/TypeKeyframable.h"
#include "brn/zgeo/Rect.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace plx_test
{

// The video thread, paced by hand, with the transaction master and the
// animator on its clock from before it started.
class ZaniVideo
{
public:
	// Sends the pending transaction and runs one refresh at time_s.
	static void frame(double time_s);
	// One refresh without sending.
	static void step(double time_s);
	// Runs fn on the video thread in the next refresh, at time_s, before the
	// animator's tick.
	static void run_on_video(std::function<void()> fn, double time_s);
	// A time after every refresh so far, on whole quarters of a second.
	static double fresh_time();
	// Runs fn while a second thread keeps refreshing at the last time: for
	// GUI calls that wait on the video thread (views coming and going,
	// clears). Animations do not move meanwhile.
	static void while_refreshing(std::function<void()> const& fn);

	// What the refreshes before the video thread started left behind.
	static int get_nbr_dropped_logged();
	static int get_nbr_dropped_atoms_run();
};

// Counts living instances, so a test sees every owned payload go exactly once.
class Counted
{
public:
	Counted() { ++ _nbr_alive; }
	explicit Counted(int v) : _val(v) { ++ _nbr_alive; }
	Counted(Counted const& other) : _val(other._val), _pad(other._pad) { ++ _nbr_alive; }
	Counted& operator=(Counted const& other) = default;
	~Counted() { -- _nbr_alive; }
	bool operator==(Counted const& other) const { return _val == other._val; }

	int _val = 0;
	std::string _pad = std::string(40, 'x');  // long: on the heap

	static inline std::atomic<int> _nbr_alive { 0 };
};

// A keyframed Counted that switches at the end of its keyframes.
template <class Owner>
class TypeCounted
:	public brn::zani::TypeKeyframable<Owner, Counted, Counted const&>
{
public:
	typedef brn::zani::TypeKeyframable<Owner, Counted, Counted const&> Inherited;
	using Inherited::operator=;

	TypeCounted(Owner& owner, typename Inherited::Handler changed) : Inherited(owner, changed, Counted(), Counted()) {}

	Counted const& get_cur_value() const { return this->_cur_value; }

protected:
	void do_convert(Counted& out, Counted const& v) override { out = v; }
	void do_interpolate(Counted& out, Counted const& a, Counted const& b, float t) override { out = (t >= 1) ? b : a; }
};

// A primitive that counts its handler calls and its deletion.
class ProbePrim
:	public virtual brn::zani::Primitive
{
public:
	explicit ProbePrim(std::atomic<int>* deleted_ptr = nullptr) : _deleted_ptr(deleted_ptr) {}
	~ProbePrim() override
	{
		if (_deleted_ptr != nullptr)
		{
			++ *_deleted_ptr;
		}
	}

	void value_changed() { ++ _nbr_changed; }

	std::atomic<int>* _deleted_ptr;
	int _nbr_changed = 0;
};

// A container for the tests: attaches children through atoms, keeps an
// animating child until its animation ends unless forced, and, as a root,
// collects the rectangles that reach it.
class TestContainer
:	public brn::zani::Primitive
,	public brn::zani::AnimatorListener
{
public:
	TestContainer() { set_no_bounding_box(); }
	~TestContainer() override;

	// GUI thread.
	void push_back(brn::zani::Primitive& child);

	// Video thread.
	void invalidate(brn::zgeo::Rect const& rect, brn::zgeo::Margin const& margin) override;
	void tick(double time) override;

	std::vector<brn::zgeo::Rect> _rect_arr;
	std::vector<brn::zani::Primitive*> _child_arr;
	std::vector<brn::zani::Primitive*> _dying_arr;

protected:
	bool do_remove_child(brn::zani::Primitive& child, bool force) override;

private:
	static void do_push_back_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);
	void detach(brn::zani::Primitive& child);
};

}  // namespace plx_test
