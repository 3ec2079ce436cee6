#pragma once

#include "mppi/modulation/ModBase.h"

namespace mppi
{

class ModChannel;

// One published modulation value, with the note or voice it belongs to (-1:
// none). The owner writes value and index, then calls the channel's
// value_changed; the channel link is set by ModChannel::set_source.
class ModSrc : public ModBase
{
public:
	ModSrc() = default;
	explicit ModSrc(std::string const& name) : ModBase(name) {}
	~ModSrc() override = default;

	void set_channel(ModChannel* channel_ptr) { _channel_ptr = channel_ptr; }
	ModChannel* get_channel() const { return _channel_ptr; }
	void set_value(float value) { _value = value; }
	float get_value() const { return _value; }
	void set_index(int index) { _index = index; }
	int get_index() const { return _index; }
	// The owner then calls the channel's source_activity_changed.
	void set_active(bool active_flag) { _active_flag = active_flag; }
	bool is_active() const { return _active_flag; }

	// Stores value and index and tells the channel, when there is one.
	void publish(float value, int index);

private:
	ModChannel* _channel_ptr = nullptr;
	float _value = 0.0f;
	int _index = -1;
	bool _active_flag = true;
};

}  // namespace mppi
