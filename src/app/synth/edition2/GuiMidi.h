#pragma once

#include "synth/panels/GuiMidi.h"

#include "pengui/CtrlGroupItem.h"

#include <cstdint>

namespace edition2
{

class JxvGuiHostInterface;
class JxvGuiCtrlSetup;

// This edition's MIDI mapping panel: the first edition's panel with its own
// places, skins and text colour, a fader for the sensitivity and the
// sensitivity value left-justified. Its controls go into the panel's own
// control group, which no window tree holds until a caller hangs it in one.
class GuiMidi : public ::GuiMidi
{
public:
	static constexpr std::int32_t NAME_TB_X = 54;
	static constexpr std::int32_t NAME_TB_Y = 5;
	static constexpr std::int32_t NAME_TB_W = 242;
	static constexpr std::int32_t NAME_TB_H = 15;
	static constexpr std::int32_t SRC_CTRL_X = 49;
	static constexpr std::int32_t SRC_CTRL_Y = 38;
	static constexpr std::int32_t SRC_TB_X = 54;
	static constexpr std::int32_t SRC_TB_Y = 27;
	static constexpr std::int32_t SRC_TB_W = 106;
	static constexpr std::int32_t SRC_TB_H = 15;
	static constexpr std::int32_t SENS_CTRL_X = 298;
	static constexpr std::int32_t SENS_CTRL_Y = 26;
	static constexpr std::int32_t SENS_TB_X = 257;
	static constexpr std::int32_t SENS_TB_Y = 41;
	static constexpr std::int32_t SENS_TB_W = 32;
	static constexpr std::int32_t SENS_TB_H = 15;
	static constexpr std::int32_t CURVE_CTRL_X = 188;
	static constexpr std::int32_t CURVE_CTRL_Y = 47;
	static constexpr std::int32_t CURVE_DISP_X = 195;
	static constexpr std::int32_t CURVE_DISP_Y = 23;
	static constexpr std::int32_t PRESET_CTRL_X = 319;
	static constexpr std::int32_t PRESET_CTRL_Y = 37;
	static constexpr std::int32_t PRESET_TB_X = 343;
	static constexpr std::int32_t PRESET_TB_Y = 40;
	static constexpr std::int32_t PRESET_TB_W = 130;
	static constexpr std::int32_t PRESET_TB_H = 13;
	static constexpr std::int32_t SEL_USED_CTRL_X = 293;
	static constexpr std::int32_t SEL_USED_CTRL_Y = 4;
	static constexpr std::int32_t SEL_MODE_CTRL_X = 318;
	static constexpr std::int32_t SEL_MODE_CTRL_Y = 9;
	// Every text of the panel, the preset name's too.
	static constexpr std::int32_t TB_COLOR = 0x101808;
	static constexpr std::int32_t PRESET_TB_COLOR = TB_COLOR;
	static const GuiMidiLook _look;

	GuiMidi();
	~GuiMidi() override;

	// Throws std::bad_cast when the editor's DSP part is not the synthesizer's.
	int init(JxvGuiHostInterface& gui);

	pengui::CtrlGroupItem& use_cgi() { return _cgi; }

private:
	void do_skin_src_btn(pengui::PushButton& ctrl) override;
	basic::SharedPtr<pengui::ControlInterface> do_make_sens_ctrl() override;
	void do_skin_sens_ctrl(pengui::ControlInterface& ctrl) override;
	void do_skin_curve(pengui::Spin& ctrl) override;
	void do_skin_curve_pic(pengui::PicLayer& ctrl) override;
	void do_skin_fixed(pengui::PushButton& preset_btn, pengui::PushButton& sel_btn,
	                   pengui::FlipFlop& sel_mode_ff) override;
	pengui::CtrlGroupItem& do_use_cgi() override { return _cgi; }

	JxvGuiCtrlSetup& use_skin() const;

	JxvGuiHostInterface* _gui2_ptr = nullptr;
	pengui::CtrlGroupItem _cgi;
};

} // namespace edition2
