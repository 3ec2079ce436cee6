#pragma once

#include "synth/edition2/GuiPart.h"

#include "pengui/PushButton.h"

#include <cstdint>

namespace pengui
{
class TextBox;
}

namespace edition2
{

// The parameter readout: the copy and paste buttons that each parameter
// manager shows beside its modulation controls, and the look of the
// managers' value, unit and name boxes. The buttons join no group here.
class GuiEdit : public GuiPart
{
public:
	static constexpr std::int32_t COPY_CTRL_X = 143;
	static constexpr std::int32_t COPY_CTRL_Y = 24;
	static constexpr std::int32_t PASTE_CTRL_X = 143;
	static constexpr std::int32_t PASTE_CTRL_Y = 42;

	static constexpr std::int32_t NAME_COLOR = 0x101808;
	static constexpr std::int32_t VAL_TB_X = 17;
	static constexpr std::int32_t VAL_TB_Y = 96;
	static constexpr std::int32_t VAL_TB_W = 90;
	static constexpr std::int32_t VAL_TB_H = 13;
	static constexpr std::int32_t UNIT_TB_X = 107;
	static constexpr std::int32_t UNIT_TB_Y = 96;
	static constexpr std::int32_t UNIT_TB_W = 75;
	static constexpr std::int32_t UNIT_TB_H = 13;
	static constexpr std::int32_t NAME_TB_X = 17;
	static constexpr std::int32_t NAME_TB_Y = 83;
	static constexpr std::int32_t NAME_TB_W = 165;
	static constexpr std::int32_t NAME_TB_H = 13;

	GuiEdit() = default;

	int init(JxvGuiHostInterface& gui);
	int build();
	void restore() {}

	// A parameter manager's readout boxes: the value takes typed values, the
	// unit and the name only show.
	void setup_param_val_tb(pengui::TextBox& tb);
	void setup_param_unit_tb(pengui::TextBox& tb);
	void setup_param_name_tb(pengui::TextBox& tb);

	pengui::PushButton& use_copy_button() { return _copy_button; }
	pengui::PushButton& use_paste_button() { return _paste_button; }

private:
	void setup_readout_tb(pengui::TextBox& tb, bool editable_flag, int x, int y, int w, int h, char const* txt_0);

	pengui::PushButton _copy_button;
	pengui::PushButton _paste_button;
};

} // namespace edition2
