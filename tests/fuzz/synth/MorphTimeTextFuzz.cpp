#include "fuzz/Targets.h"

#include "synth/editor/PresetTimeDisplayListener.h"
#include "synth/editor/PresetTimeFaderListener.h"

#include "pengui/TextBox.h"

#include <cmath>
#include <cstring>
#include <string>

namespace plx_fuzz
{

namespace
{

// A morph time typed into the preset pane's box: whatever the text, a time
// within 0..99 s whose fader position is within 0..1, shown in any display
// format within the box's buffer.
void run(uint8_t const* data_ptr, size_t len)
{
	if (len == 0)
	{
		return;
	}
	const std::string text(reinterpret_cast<char const*>(data_ptr + 1), len - 1);
	const double time_s = PresetTimeDisplayListener::scan_time(text);
	require(time_s >= 0 && time_s <= PresetTimeFaderListener::TIME_MAX_S, "morph time text: scans within 0..99 s");
	const double pos = PresetTimeFaderListener::normalize_time(time_s);
	require(pos >= 0 && pos <= 1 + 1e-12, "morph time text: fader position within 0..1");

	pengui::TextBox tb;
	PresetTimeDisplayListener disp;
	tb.set_listener(&disp);
	disp.set_nbr_decimal_digits(data_ptr[0] & 7);
	disp.set_digits_width((data_ptr[0] >> 3) & 15);
	disp.set_right_align_flag((data_ptr[0] & 0x80) != 0);
	disp.print_time(time_s);
	require(std::strlen(tb.get_text()) <= 31, "morph time text: printed within its buffer");
}

Bytes make_seed(uint8_t format, char const* txt_0)
{
	Bytes seed(1, format);
	seed.insert(seed.end(), txt_0, txt_0 + std::strlen(txt_0));
	return seed;
}

std::vector<Bytes> make_seeds()
{
	return {
		make_seed(0, "0"), make_seed(0, "12.5"), make_seed(0x21, "99"), make_seed(0xA1, "5"),
		make_seed(0x7F, "150"), make_seed(0, "-3"), make_seed(2, "1e300"), make_seed(0, "nan"),
	};
}

}  // namespace

Target const morph_time_text { "morph_time_text", &run, &make_seeds };

}  // namespace plx_fuzz
