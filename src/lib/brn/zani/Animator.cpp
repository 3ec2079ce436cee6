/*
 * Passes each clock tick on to the listeners marked active. The boolean in the map is that mark:
 * insert() sets it, erase() clears it, and tick() drops the cleared entries after its walk.
 */
#include "brn/zani/Animator.h"

#include "brn/zani/AnimatorListener.h"
#include "brn/zwin/Clock.h"

namespace brn::zani
{

void Animator::init()
{
	// Keeps a repeated call from joining the clock twice.
	if (! _registered_flag)
	{
		zwin::Clock::use_instance().add(*this, CLOCK_PRIORITY);
		_registered_flag = true;
	}
}

void Animator::restore()
{
	if (_registered_flag)
	{
		zwin::Clock::use_instance().remove(*this);
		_registered_flag = false;
	}
}

void Animator::init(double time)
{
	_time = time;
}

void Animator::tick(double time)
{
	_time = time;
	// Map iterators survive insertions, and nothing is removed during the walk.
	for (auto it = _listener_map.begin(); it != _listener_map.end(); ++it)
	{
		if (it->second)
		{
			it->first->tick(time);
		}
	}
	std::erase_if(_listener_map, [] (auto const& entry) { return ! entry.second; });
}

void Animator::insert(AnimatorListener& listener)
{
	// A listener first inserted during a tick is reached in that same walk only if its address
	// sorts after the current one.
	_listener_map [&listener] = true;
}

void Animator::erase(AnimatorListener& listener)
{
	// Inserting the listener again before the entries are purged simply restores the mark.
	_listener_map [&listener] = false;
}

bool Animator::is_active(AnimatorListener& listener) const
{
	const auto it = _listener_map.find(&listener);
	return it != _listener_map.end() && it->second;
}

}  // namespace brn::zani
