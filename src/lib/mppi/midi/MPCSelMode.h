#pragma once

namespace mppi
{

// The MIDI panel's selection mode: in mode 1 touching a modulation setting
// also shows its own MIDI-control group, in mode 0 only main parameters do.
class MPCSelMode
{
public:
	explicit MPCSelMode(int mode = 1) : _mode(mode) {}
	virtual ~MPCSelMode() = default;

	void set_mode(int mode) { _mode = mode; }
	int get_mode() const { return _mode; }

private:
	int _mode;
};

}  // namespace mppi
