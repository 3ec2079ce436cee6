#pragma once

namespace pengui
{

// The source of a scope's values: the range a signal swept since the last
// reset, in display units (0 the top, 1 the bottom), lowest first.
class OscilloProbeInterface
{
public:
	virtual ~OscilloProbeInterface() = default;

	void reset() { do_reset(); }
	void get_min_max(float& min_val, float& max_val) const { do_get_min_max(min_val, max_val); }
	// The range so far, and the next one started, in one step: a probe fed
	// from another thread loses nothing that arrives between the two.
	void read_and_reset(float& min_val, float& max_val) { do_read_and_reset(min_val, max_val); }

protected:
	virtual void do_reset() = 0;
	virtual void do_get_min_max(float& min_val, float& max_val) const = 0;
	// For a probe that only one thread touches.
	virtual void do_read_and_reset(float& min_val, float& max_val)
	{
		do_get_min_max(min_val, max_val);
		do_reset();
	}
};

}  // namespace pengui
