#pragma once

#include "pengui/TextFrame.h"

#include <cstdint>

class JxvGuiHostInterface;

namespace pengui
{
class TextBox;
}

// The part of the modulation readout set-up shared by the LFO and the
// envelope boxes: font 1, hot point at the frame's corner, the place-holder text.
void mod_tb_setup_common(JxvGuiHostInterface& gui, pengui::TextBox& tb);

struct ModTbLook
{
	pengui::TextFrame::Justification _just;
	char const* _legend_0;
	std::int32_t _x;
	std::int32_t _y;
	std::int32_t _w;
	std::int32_t _h;
	std::int32_t _color;
};

// Justification, legend, place, frame, colour and hit box of one box.
void mod_tb_apply(pengui::TextBox& tb, ModTbLook const& look);
