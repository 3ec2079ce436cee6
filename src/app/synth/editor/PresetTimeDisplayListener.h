#pragma once

#include "mppi/editor/PresetListenerBase.h"

#include <string>

// The morph-time box: shows the time in its format and takes a typed one,
// which moves the fader (whose listener then shows and keeps it).
class PresetTimeDisplayListener : public virtual mppi::PresetListenerBase
{
public:
	~PresetTimeDisplayListener() override = default;

	void set_nbr_decimal_digits(int nbr) { _nbr_decimals = nbr; }
	// Field width, zero-padded; right_align_flag puts printf's "-" flag in
	// the format (the text goes left, padded with spaces).
	void set_digits_width(int width) { _width = width; }
	void set_right_align_flag(bool flag) { _right_align_flag = flag; }

	// Seconds. The control must be a text box.
	virtual void print_time(double time_s);
	// One number, clamped to 0..99 s; 0 without one, or for not a number.
	static double scan_time(std::string const& text);

	void send_custom_event(long code, void* data_ptr) override;

private:
	int _nbr_decimals = 0;
	int _width = 0;
	bool _right_align_flag = false;
};
