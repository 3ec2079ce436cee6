/*
 * Puts an open flag in front of a post box, so values from other threads wait for the editor. The
 * editor's thread uses the owning pointer, while posting threads reach the same box through the
 * atomic one. The box outlives a close, so that pointer stays valid for a post under way.
 */
#include "mppi/params/ParamOutbox.h"

namespace mppi
{

// The slots are published before the box opens: whoever sees it open sees them.
void ParamOutbox::open(int nbr_param)
{
	if (_box_uptr == nullptr)
	{
		_box_uptr = std::make_unique<ParamPostBox>(nbr_param);
		_box_ptr.store(_box_uptr.get(), std::memory_order_release);
	}
	// Drops leftovers before the flag is raised, so posts made once the box is seen open are kept.
	_box_uptr->collect([] (int, float, int) {});
	_editor_thread.store(std::this_thread::get_id(), std::memory_order_relaxed);
	_open_flag.store(true, std::memory_order_release);
}

void ParamOutbox::close()
{
	_open_flag.store(false, std::memory_order_release);
	// A default id matches no running thread.
	_editor_thread.store(std::thread::id(), std::memory_order_relaxed);
}

bool ParamOutbox::is_editor_thread() const
{
	return is_open()
	    && _editor_thread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

int ParamOutbox::get_nbr_param() const
{
	ParamPostBox const* const box_ptr = _box_ptr.load(std::memory_order_acquire);
	return (box_ptr != nullptr) ? box_ptr->get_nbr_param() : 0;
}

void ParamOutbox::post(int index, float norm_val, int priority)
{
	if (!is_open())
	{
		return;
	}
	if (ParamPostBox* const box_ptr = _box_ptr.load(std::memory_order_acquire))
	{
		box_ptr->post(index, norm_val, priority);
	}
}

void ParamOutbox::overwrite(int index, float norm_val, int priority)
{
	if (_box_uptr != nullptr)
	{
		_box_uptr->overwrite(index, norm_val, priority);
	}
}

}  // namespace mppi
