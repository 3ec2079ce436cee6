#pragma once

namespace mppi
{

// The Varnix key lights as the editor sees them. Values are written by the
// audio thread and read whole by the editor's timer without a lock.
class VarnLedMgrInterface
{
public:
	// One entry of a light list.
	struct LedValue
	{
		int _key;    // 0 .. number of keys - 1
		float _val;  // 0..1
	};

	virtual ~VarnLedMgrInterface() = default;

	virtual int get_nbr_key() const = 0;
	virtual float get_key_led_value(int key) const = 0;
	// The lights move only while active (the editor is open).
	virtual void activate(bool flag) = 0;
	virtual bool is_active() const = 0;
	// Any one thread at a time: all lights dark, then key lit when 0 or more,
	// at the next active tick.
	virtual void reset_async(int key) = 0;
};

}  // namespace mppi
