#pragma once

#include "brn/util/SingletonBase.h"
#include "brn/zwin/ClockListener.h"

#include <map>

namespace brn::zani
{

class AnimatorListener;

// Ticks, once per refresh, whatever currently animates. Listeners come and go
// during a tick: an erased entry only loses its mark and leaves at the end of
// the tick, so the walk never loses its place.
class Animator
:	public util::SingletonBase<Animator>
,	public zwin::ClockListener
{
	friend class util::SingletonBase<Animator>;

public:
	static constexpr int CLOCK_PRIORITY = 1;

	~Animator() override = default;

	// Join and leave the video clock: on the video thread, or while it does
	// not tick (before the video thread starts, after it stops).
	void init();
	void restore();

	// zwin::ClockListener, video thread.
	void init(double time) override;
	void tick(double time) override;

	// Video thread.
	double get_time() const { return _time; }
	void insert(AnimatorListener& listener);
	void erase(AnimatorListener& listener);
	bool is_active(AnimatorListener& listener) const;
	size_t size() const { return _listener_map.size(); }

private:
	Animator() = default;

	std::map<AnimatorListener*, bool> _listener_map;
	double _time = 0;
	bool _registered_flag = false;
};

}  // namespace brn::zani
