#pragma once

#include "dsp/DelayLineData.h"

#include <cstdint>

namespace dsp
{

// Delay line read through a four-tap interpolator, working in samples (its
// rate is 1, so its maximum time is its maximum delay).
template <class T, class A = std::allocator<T>>
class DelayLineFracFir4Base : public DelayLineData<T, A>
{
public:
	explicit DelayLineFracFir4Base(const A& alloc = A());

	void set_max_delay(int64_t max_delay) { _max_delay = max_delay; }
	int64_t get_max_delay() const { return _max_delay; }
	void set_delay(int64_t delay) { _delay = delay; }
	int64_t get_delay() const { return _delay; }
	void set_write_pos(int64_t pos) { _write_pos = pos; }
	int64_t get_write_pos() const { return _write_pos; }

private:
	int64_t _max_delay = 4;
	int64_t _delay = 1;
	int64_t _write_pos = 0;
};

template <class T, class A>
DelayLineFracFir4Base<T, A>::DelayLineFracFir4Base(const A& alloc)
:	DelayLineData<T, A>(alloc)
{
	this->set_sample_freq(1);
	this->set_max_time(float(_max_delay));
	this->update_buffer_size();
	this->clear_buffers();
	this->copy_guard();
}

}  // namespace dsp
