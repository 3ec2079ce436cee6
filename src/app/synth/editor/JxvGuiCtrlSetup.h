#pragma once

#include "synth/panels/GuiPart.h"

#include <string>

namespace pengui
{
class ControlInterface;
class Diode;
class Fader;
class FlipFlop;
class Knob;
class PicLayer;
class Picture;
class PushButton;
class Spin;
class Switch;
class VuMeterLed;
class VuMeterNeedle;
class Rect;
}

// The editor's skin table: one call per control, after its construction and
// before it is placed and bound, gives it pictures, frames, hit box, feel and
// top-layer marker slots. Nothing else (value, range, position, listener) is
// touched. Named after the picture set each skin uses. Needs the editor's
// pictures.
class JxvGuiCtrlSetup : public GuiPart
{
public:
	JxvGuiCtrlSetup() = default;

	int init(JxvGuiHostInterface& gui);

	void setup_kn_56(pengui::Knob& ctrl, bool with_selection);
	void setup_kn_58(pengui::Knob& ctrl);
	void setup_fd_37(pengui::Fader& ctrl);
	void setup_sw_50(pengui::Switch& ctrl);

	// Skins of the sound-parameter panes. Their hit boxes span the pictures
	// the skin sets (the buttons of knobs and faders, every position of a
	// switch, every layer), as the skin set draws them.
	void setup_kn_54(pengui::Knob& ctrl);
	void setup_kn_55(pengui::Knob& ctrl);
	void setup_kn_57(pengui::Knob& ctrl);
	void setup_kn_59(pengui::Knob& ctrl);
	void setup_kn_62(pengui::Knob& ctrl);
	void setup_fd_38(pengui::Fader& ctrl);
	void setup_sw_49(pengui::Switch& ctrl);
	void setup_sw_52(pengui::Switch& ctrl);
	void setup_sw_53(pengui::Switch& ctrl);
	void setup_ff_76(pengui::FlipFlop& ctrl);
	void setup_ff_77(pengui::FlipFlop& ctrl);
	void setup_ff_78(pengui::FlipFlop& ctrl);
	void setup_ff_79(pengui::FlipFlop& ctrl);
	void setup_ff_80(pengui::FlipFlop& ctrl);
	void setup_ff_81(pengui::FlipFlop& ctrl);
	void setup_pl_07(pengui::PicLayer& ctrl);
	void setup_pl_08(pengui::PicLayer& ctrl);
	void setup_vl_02(pengui::VuMeterLed& ctrl);
	// Band 0 to 3; others are taken as the nearest band.
	void setup_vl_band_sp(pengui::VuMeterLed& ctrl, int band);

	// Travel of the link faders, in pixels.
	static constexpr int FD_38_AMPLITUDE = 40;

	void setup_pb_197(pengui::PushButton& ctrl);
	void setup_pb_199(pengui::PushButton& ctrl);
	void setup_pb_201(pengui::PushButton& ctrl);
	void setup_pb_226(pengui::PushButton& ctrl);
	void setup_pb_227(pengui::PushButton& ctrl);
	void setup_pb_228(pengui::PushButton& ctrl);
	void setup_pb_229(pengui::PushButton& ctrl);
	void setup_pb_230(pengui::PushButton& ctrl);
	void setup_pb_231(pengui::PushButton& ctrl);
	void setup_pb_232(pengui::PushButton& ctrl);
	void setup_pb_233(pengui::PushButton& ctrl);
	void setup_pb_247(pengui::PushButton& ctrl);

	void setup_ff_66(pengui::FlipFlop& ctrl);
	void setup_ff_67(pengui::FlipFlop& ctrl);
	void setup_ff_68(pengui::FlipFlop& ctrl);
	void setup_ff_69(pengui::FlipFlop& ctrl);
	void setup_ff_70(pengui::FlipFlop& ctrl);
	void setup_ff_74(pengui::FlipFlop& ctrl);

	void setup_sp_11(pengui::Spin& ctrl);

	void setup_pl_09(pengui::PicLayer& ctrl);
	void setup_pl_10(pengui::PicLayer& ctrl);

	void setup_clipping_led(pengui::Diode& ctrl);

	void setup_vn_09(pengui::VuMeterNeedle& ctrl);
	void setup_vn_10(pengui::VuMeterNeedle& ctrl);

	// Skins of the MIDI mapping panel and the modulation area.
	void setup_kn_60(pengui::Knob& ctrl);
	void setup_kn_61(pengui::Knob& ctrl);
	void setup_sw_48(pengui::Switch& ctrl);
	void setup_pb_200(pengui::PushButton& ctrl);
	void setup_pb_234(pengui::PushButton& ctrl);
	void setup_ff_75(pengui::FlipFlop& ctrl);
	// One layer per MIDI curve, 26.
	void setup_pl_11(pengui::PicLayer& ctrl);

	// Skins of the effect-band panes. Their hit boxes span the pictures the
	// skin sets, as the skin set draws them.
	void setup_sw_54(pengui::Switch& ctrl);
	void setup_sw_55(pengui::Switch& ctrl);
	void setup_sw_56_6122436(pengui::Switch& ctrl);
	void setup_sw_56_122436(pengui::Switch& ctrl);
	void setup_sw_57(pengui::Switch& ctrl);
	void setup_sw_58(pengui::Switch& ctrl);
	void setup_sw_59(pengui::Switch& ctrl);
	void setup_ff_82(pengui::FlipFlop& ctrl);
	void setup_ff_83(pengui::FlipFlop& ctrl);
	void setup_ff_84(pengui::FlipFlop& ctrl);
	void setup_vn_11(pengui::VuMeterNeedle& ctrl);
	void setup_vn_12(pengui::VuMeterNeedle& ctrl);
	void setup_vn_13(pengui::VuMeterNeedle& ctrl);
	void setup_vn_14(pengui::VuMeterNeedle& ctrl);
	// Band 0 to 3; others are taken as the nearest band.
	void setup_vl_band_fp(pengui::VuMeterLed& ctrl, int band);

	// Slots 1 and 2 of the marker pairs; slot 0 shows none.
	enum Markers
	{
		Markers_EMPTY = 0,
		Markers_SMALL,
		Markers_LARGE
	};

	// Needle angles in turns, shared by both meters.
	static constexpr float NEEDLE_ANGLE_START = 0.3425f;
	static constexpr float NEEDLE_ANGLE_RANGE = -0.185f;

private:
	void set_box(pengui::ControlInterface& ctrl, char const* family) const;
	// The table's box when it has one for the family, else the pictures'.
	void set_box(pengui::ControlInterface& ctrl, char const* family, pengui::Rect const& pic_box) const;
	void set_markers(pengui::ControlInterface& ctrl, Markers markers) const;
	// A knob whose button strip spans the knob's angles, so frame i is
	// shown at the value i / (n - 1) and turned the rest of the way; parts
	// the family has no picture for are left out.
	void setup_kn(pengui::Knob& ctrl, char const* family, char const* first_frame, int nbr_frames);
	void setup_sw(pengui::Switch& ctrl, char const* family, int nbr_pos);
	void setup_vl(pengui::VuMeterLed& ctrl, char const* family);
	// Null when the table has no such picture.
	pengui::Picture const* find_pic(std::string const& name) const;
	void setup_pb(pengui::PushButton& ctrl, char const* family);
	void setup_lit_key(pengui::PushButton& ctrl, char const* family, char const* lit_family);
	void setup_ff(pengui::FlipFlop& ctrl, char const* family, int nbr_frames, bool anim_flag, Markers markers);
	void setup_pl(pengui::PicLayer& ctrl, char const* family, int nbr_layers);
	void setup_vn(pengui::VuMeterNeedle& ctrl, char const* family);
	// A knob without a button strip: the spot alone shows the value. The
	// hit box is the extent of box_pic.
	void setup_kn_cap(pengui::Knob& ctrl, char const* family, char const* box_pic, Markers markers);

	void setup_vn_band(pengui::VuMeterNeedle& ctrl, char const* family);
};
