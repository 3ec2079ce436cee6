/*
 * Takes an attribute's value from the thread that sets it to the thread that draws it, and plays
 * it there over time. The setting calls record atoms in the pending transaction; when it runs, the
 * static procedures unpack them and call do_init, do_push, do_stop or do_loop. These edit the
 * keyframe chain, and tick then finds the keyframe covering the current time, interpolates and
 * hands the result to set_new_cur_val, which calls the owner's handlers. Atoms hold a bare pointer
 * to the attribute, so it must still exist when they run.
 */
#pragma once

#include "brn/zani/Animatable.h"
#include "brn/zani/Animator.h"
#include "brn/zani/AnimatorListener.h"
#include "brn/zani/CellList.h"
#include "brn/zani/Curve.h"
#include "brn/zani/TransactionMaster.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace brn::zani
{

// A primitive's attribute as the GUI thread sets it and the video thread
// animates it. The GUI side keeps mt_value and records atoms; the video side
// keeps the current and previous values and a chain of keyframes, and is
// ticked by the animator while the chain plays.
//
// Plain values travel as their bytes; values that own memory (strings, styled
// text) travel as owned heap objects, taken once by the procedure or deleted
// with a dropped transaction.
template <class Owner, class T, class TArg = T, class T2 = T>
class TypeKeyframable
:	public AnimatorListener
,	public Animatable
{
public:
	typedef void (Owner::*Handler)();

	class KeyFrame
	{
	public:
		T _start_value {};
		double _start_time = 0;
		T _end_value {};
		double _end_time = 0;
		double _duration = 0;
		CurveFnc _curve = nullptr;
	};

	// Decides whether atoms carry T as bytes or as an owned heap object. A sender and its
	// procedure must branch on it alike, or the payload is misread.
	static constexpr bool PLAIN = std::is_trivially_copyable_v<T>;

	TypeKeyframable(Owner& owner, Handler changed, T const& init_val, TArg cur_val);
	TypeKeyframable(Owner& owner, Handler changed, Handler prev_changed, T const& init_val, TArg cur_val);
	~TypeKeyframable() override;

	TypeKeyframable(TypeKeyframable const&) = delete;

	// GUI thread.
	TypeKeyframable& operator=(TArg v);
	TypeKeyframable& push(TArg v, double duration, CurveFnc curve);
	void loop();
	void mt_init(TArg v);
	void mt_stop() override;
	T const& get_mt_value() const { return _mt_value; }

	// Video thread.
	void tick(double now) override;
	void vt_stop() override { do_stop(); }
	bool vt_is_animating() override { return _registered_flag; }
	void do_init(TArg v);
	void do_stop();
	void do_push(TArg v, double duration, CurveFnc curve);
	void do_loop();
	bool can_loop();
	void set_new_cur_val(TArg v);

	T const& get_cur_value_raw() const { return _cur_value; }
	T const& get_was_value() const { return _was_value; }
	bool is_looping() const { return _loop_flag; }
	double get_total_duration() const { return _total_duration; }

protected:
	virtual void do_convert(T& out, TArg v) = 0;
	virtual void do_interpolate(T& out, TArg a, TArg b, float t) = 0;

	T _cur_value;

private:
	// Payload of a push for a T that owns memory: value, duration and curve travel as one owned
	// object.
	class PushArgs
	{
	public:
		T _val;
		double _duration;
		CurveFnc _curve;
	};

	typedef CellList<KeyFrame> KeyFrameList;

	static void do_init_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);
	static void do_push_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);
	static void do_stop_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);
	static void do_loop_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);

	void prepare(KeyFrame& kf, TArg v, double duration, CurveFnc curve);
	void value_at(T& out, KeyFrame const& kf, double now);
	void register_self();
	void unregister_self();
	void call(Handler handler);
	void tick_once(double now);
	void tick_loop(double now);

	Owner& _owner;
	Handler _changed_handler;
	Handler _prev_changed_handler;
	// Used by plain assignment: a keyframe with no length, whose end value is taken at the next
	// tick.
	double _default_duration = 0;
	CurveFnc _default_curve = &step;
	T _mt_value;
	// The current value as it was before the latest update; made equal to _cur_value by do_init
	// and at the end of a chain.
	T _was_value;
	// The last value before do_convert. A new chain starts from it and changes are detected
	// against it.
	T _raw_value;
	// Mirrors membership in the animator, so that insert and erase are not repeated.
	bool _registered_flag = false;
	bool _loop_flag = false;
	KeyFrameList _keyframes;
	double _total_duration = 0;
};

template <class Owner, class T, class TArg, class T2>
TypeKeyframable<Owner, T, TArg, T2>::TypeKeyframable(Owner& owner, Handler changed, T const& init_val, TArg cur_val)
:	TypeKeyframable(owner, changed, nullptr, init_val, cur_val)
{
}

template <class Owner, class T, class TArg, class T2>
TypeKeyframable<Owner, T, TArg, T2>::TypeKeyframable(Owner& owner, Handler changed, Handler prev_changed, T const& init_val, TArg cur_val)
:	_cur_value(cur_val)
,	_owner(owner)
,	_changed_handler(changed)
,	_prev_changed_handler(prev_changed)
,	_mt_value(init_val)
,	_was_value(cur_val)
,	_raw_value(init_val)
{
	// The destructor takes this entry out again, so the part of the owner that keeps it must be
	// built before this attribute and outlive it.
	_owner.add_animatable(*this);
}

template <class Owner, class T, class TArg, class T2>
TypeKeyframable<Owner, T, TArg, T2>::~TypeKeyframable()
{
	_owner.remove_animatable(*this);
}

template <class Owner, class T, class TArg, class T2>
TypeKeyframable<Owner, T, TArg, T2>& TypeKeyframable<Owner, T, TArg, T2>::operator=(TArg v)
{
	// The stop drops the keyframes still queued; without it the new value would wait its turn at
	// the end of the chain.
	mt_stop();
	return push(v, _default_duration, _default_curve);
}

template <class Owner, class T, class TArg, class T2>
TypeKeyframable<Owner, T, TArg, T2>& TypeKeyframable<Owner, T, TArg, T2>::push(TArg v, double duration, CurveFnc curve)
{
	_mt_value = v;
	Transaction& tr = TransactionMaster::use();
	if constexpr (PLAIN)
	{
		// Packed without padding: a 4-byte T with 8-byte double and pointer takes 20 bytes.
		// do_push_proc reads the same offsets, also with memcpy, since the double may be
		// unaligned.
		unsigned char buf [sizeof(T) + sizeof(double) + sizeof(CurveFnc)];
		std::memcpy(buf, &_mt_value, sizeof(T));
		std::memcpy(buf + sizeof(T), &duration, sizeof(double));
		std::memcpy(buf + sizeof(T) + sizeof(double), &curve, sizeof(CurveFnc));
		tr.push(&do_push_proc, this, sizeof(buf), buf);
	}
	else
	{
		tr.push_owned(&do_push_proc, this, PushArgs { _mt_value, duration, curve });
	}
	return *this;
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::loop()
{
	// Atoms run in recording order, so this must follow the pushes that are to be repeated.
	TransactionMaster::use().push(&do_loop_proc, this, 0, nullptr);
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::mt_init(TArg v)
{
	_mt_value = v;
	Transaction& tr = TransactionMaster::use();
	if constexpr (PLAIN)
	{
		tr.push(&do_init_proc, this, sizeof(T), &_mt_value);
	}
	else
	{
		tr.push_owned(&do_init_proc, this, T(_mt_value));
	}
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::mt_stop()
{
	TransactionMaster::use().push(&do_stop_proc, this, 0, nullptr);
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::do_init_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* payload_ptr)
{
	// The cast must name the class whose this was recorded: with two bases, another type could
	// mean another address.
	auto& obj = *static_cast<TypeKeyframable*>(obj_ptr);
	if constexpr (PLAIN)
	{
		T v;
		std::memcpy(&v, payload_ptr, sizeof(T));
		obj.do_init(v);
	}
	else
	{
		// Takes ownership from the atom; the heap object is deleted when this call ends.
		const auto owned_aptr = Transaction::take_owned<T>(payload_ptr);
		obj.do_init(owned_aptr->_val);
	}
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::do_push_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* payload_ptr)
{
	auto& obj = *static_cast<TypeKeyframable*>(obj_ptr);
	if constexpr (PLAIN)
	{
		T v;
		double duration = 0;
		CurveFnc curve = nullptr;
		std::memcpy(&v, payload_ptr, sizeof(T));
		std::memcpy(&duration, payload_ptr + sizeof(T), sizeof(double));
		std::memcpy(&curve, payload_ptr + sizeof(T) + sizeof(double), sizeof(CurveFnc));
		obj.do_push(v, duration, curve);
	}
	else
	{
		const auto owned_aptr = Transaction::take_owned<PushArgs>(payload_ptr);
		obj.do_push(owned_aptr->_val._val, owned_aptr->_val._duration, owned_aptr->_val._curve);
	}
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::do_stop_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	static_cast<TypeKeyframable*>(obj_ptr)->do_stop();
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::do_loop_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	static_cast<TypeKeyframable*>(obj_ptr)->do_loop();
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::do_init(TArg v)
{
	unregister_self();
	_keyframes.clear();
	_loop_flag = false;
	_total_duration = 0;
	// Both handlers are called even if the value stays the same, unlike in set_new_cur_val.
	call(_prev_changed_handler);
	do_convert(_was_value, v);
	_raw_value = v;
	do_convert(_cur_value, v);
	call(_changed_handler);
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::do_stop()
{
	if (_registered_flag)
	{
		// Brings the value up to the animator's present time, so the attribute freezes there and
		// not where the last tick left it. This can call the handlers.
		tick(Animator::use_instance().get_time());
	}
	_keyframes.clear();
	_loop_flag = false;
	_total_duration = 0;
	unregister_self();
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::do_push(TArg v, double duration, CurveFnc curve)
{
	KeyFrame kf;
	prepare(kf, v, duration, curve);
	_keyframes.push_back(kf);
	// The current value does not change here; the next tick applies the keyframe.
	register_self();
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::prepare(KeyFrame& kf, TArg v, double duration, CurveFnc curve)
{
	// Keyframes are laid end to end. With an empty chain at time 10, a push of length 1 covers 10
	// to 11, and a second of length 2 covers 11 to 13, starting from the first one's end value.
	if (_keyframes.empty())
	{
		kf._start_value = _raw_value;
		kf._start_time = Animator::use_instance().get_time();
	}
	else
	{
		kf._start_value = _keyframes.back()._end_value;
		kf._start_time = _keyframes.back()._end_time;
	}
	kf._end_value = v;
	kf._end_time = kf._start_time + duration;
	kf._duration = duration;
	kf._curve = curve;
	_total_duration += duration;
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::do_loop()
{
	// A refused loop also ends one that was already on; the chain then plays once.
	_loop_flag = can_loop();
	if (_loop_flag)
	{
		register_self();
	}
}

template <class Owner, class T, class TArg, class T2>
bool TypeKeyframable<Owner, T, TArg, T2>::can_loop()
{
	int nbr_kf = 0;
	int nbr_long = 0;
	for (KeyFrame const& kf : _keyframes)
	{
		++ nbr_kf;
		nbr_long += (kf._end_time > kf._start_time) ? 1 : 0;
	}
	// Two keyframes must have a positive length. An assignment followed by one timed push has only
	// one, and does not loop.
	return nbr_kf >= 2 && nbr_long > 1;
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::set_new_cur_val(TArg v)
{
	// Exact comparison: a NaN counts as a change.
	const bool changed = ! (v == _raw_value);
	if (changed)
	{
		// Runs while _cur_value still holds the old value, so the owner can act on what is about
		// to be replaced.
		call(_prev_changed_handler);
	}
	_was_value = _cur_value;
	_raw_value = v;
	do_convert(_cur_value, v);
	if (changed)
	{
		call(_changed_handler);
	}
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::value_at(T& out, KeyFrame const& kf, double now)
{
	const double span = kf._end_time - kf._start_time;
	// Going from time 11 to 13, a now of 12 gives 0.5. A keyframe with no length counts as
	// finished, which also avoids dividing by zero.
	const float t = (span > 0) ? static_cast<float>((now - kf._start_time) / span) : 1.f;
	do_interpolate(out, kf._start_value, kf._end_value, kf._curve(t));
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::tick(double now)
{
	if (_keyframes.empty())
	{
		// Nothing left to play, so the animator need not call again.
		unregister_self();
		return;
	}
	if (_loop_flag)
	{
		tick_loop(now);
	}
	else
	{
		tick_once(now);
	}
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::tick_once(double now)
{
	T value {};
	if (now >= _keyframes.back()._end_time)
	{
		// Copied before the chain is cleared, and taken as it is, so the chain lands exactly on
		// its end value without rounding from interpolation.
		value = _keyframes.back()._end_value;
		_keyframes.clear();
	}
	else
	{
		auto it = _keyframes.begin();
		// Both ends are included, so on a shared boundary the earlier keyframe wins, at its end.
		while (it != _keyframes.end() && ! (it->_start_time <= now && now <= it->_end_time))
		{
			++ it;
		}
		if (it == _keyframes.end())
		{
			value = _keyframes.back()._end_value;
			_keyframes.clear();
		}
		else
		{
			value_at(value, *it, now);
			// Drops the keyframes already passed but keeps the one playing, since the next tick
			// still needs its start.
			_keyframes.erase(_keyframes.begin(), it);
		}
	}
	set_new_cur_val(value);
	// Tested after the handlers have run: a keyframe pushed by one of them keeps the attribute
	// registered.
	if (_keyframes.empty())
	{
		// The handlers saw the previous value; from here on the attribute is at rest and both
		// values agree.
		_was_value = _cur_value;
		unregister_self();
	}
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::tick_loop(double now)
{
	T value {};
	const double first_start = _keyframes.front()._start_time;
	// The chain has not begun yet, so its start value is held.
	if (now < first_start)
	{
		value = _keyframes.front()._start_value;
		set_new_cur_val(value);
		return;
	}
	if (_total_duration > 0)
	{
		// Moves the chain forward by whole periods until it covers now. With a start of 10, a
		// total of 3 and a now of 18, the shift is floor(8 / 3) * 3 = 6: keyframes 10 to 11 and 11
		// to 13 become 16 to 17 and 17 to 19, and now falls halfway through the second.
		const double shift = std::floor((now - first_start) / _total_duration) * _total_duration;
		for (KeyFrame& kf : _keyframes)
		{
			kf._start_time += shift;
			kf._end_time += shift;
		}
	}
	auto it = _keyframes.begin();
	while (it != _keyframes.end() && ! (it->_start_time <= now && now <= it->_end_time))
	{
		++ it;
	}
	if (it == _keyframes.end())
	{
		value = _keyframes.back()._end_value;
	}
	else
	{
		value_at(value, *it, now);
	}
	// The chain is kept whole and the attribute stays registered, so a loop runs until do_stop or
	// do_init ends it, or a later do_loop refuses it.
	set_new_cur_val(value);
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::register_self()
{
	if (! _registered_flag)
	{
		Animator::use_instance().insert(*this);
		_registered_flag = true;
	}
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::unregister_self()
{
	if (_registered_flag)
	{
		Animator::use_instance().erase(*this);
		_registered_flag = false;
	}
}

template <class Owner, class T, class TArg, class T2>
void TypeKeyframable<Owner, T, TArg, T2>::call(Handler handler)
{
	// The shorter constructor passes null for the handler that runs before a change.
	if (handler != nullptr)
	{
		(_owner.*handler)();
	}
}

}  // namespace brn::zani
