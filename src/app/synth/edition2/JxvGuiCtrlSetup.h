#pragma once

#include "synth/edition2/GuiPart.h"

#include "pengui/BoundingBoxCustomChecker.h"
#include "pengui/Rect.h"

namespace pengui
{
class ControlInterface;
class Diode;
class Fader;
class FlipFlop;
class Knob;
class PicLayer;
class PushButton;
class Spin;
class Switch;
class VuMeterLed;
class VuMeterNeedle;
class VuMeterRail;
}

enum class CtrlSkinTopLayers;

namespace edition2
{

// The second edition's skin table: one call per control, after its
// construction and before the panel places and binds it, gives it pictures,
// frames, feel, hit box and top-layer slots. Named after the picture family
// each skin uses. Needs the editor's pictures loaded and init called.
class JxvGuiCtrlSetup : public GuiPart
{
public:
	// A hit area of one rectangle, for pictures that must answer clicks
	// over less than their extent.
	class CustomChecker : public pengui::BoundingBoxCustomChecker
	{
	public:
		void set_rect(pengui::Rect const& rect) { _rect = rect; }
		pengui::Rect const& get_rect() const { return _rect; }
		bool check_point(pengui::Coord2D const& p) const override { return _rect.contains(p); }

	private:
		pengui::Rect _rect { 0, 0, 0, 0 };
	};

	static constexpr int SW_06_NBR_POS = 3;
	static constexpr int SW_42_NBR_POS = 10;
	// Position that the k-th "sw_42" picture is shown at.
	static int const _frame_order [SW_42_NBR_POS];

	int init(JxvGuiHostInterface& gui);

	// Knobs
	void setup_kn_01f(pengui::Knob& ctrl);
	void setup_kn_37_base(pengui::Knob& ctrl);
	void setup_kn_37(pengui::Knob& ctrl, bool selection_flag);
	void setup_kn_47(pengui::Knob& ctrl);
	void setup_kn_47b(pengui::Knob& ctrl);
	void setup_kn_48(pengui::Knob& ctrl);
	void setup_kn_49(pengui::Knob& ctrl);

	// Faders
	void setup_fc_01(pengui::Fader& ctrl);
	void setup_fd_32(pengui::Fader& ctrl);
	void setup_fd_33(pengui::Fader& ctrl);
	void setup_fd_34(pengui::Fader& ctrl);

	// Push buttons
	void setup_pb_103(pengui::PushButton& ctrl);
	void setup_pb_105(pengui::PushButton& ctrl);
	void setup_pb_106(pengui::PushButton& ctrl);
	void setup_pb_108(pengui::PushButton& ctrl);
	// Preset button 0 to 11: button i shows the family "pb_<131 + i>".
	void setup_pb_131_143(pengui::PushButton& ctrl, int button);
	void setup_pb_144(pengui::PushButton& ctrl);
	void setup_pb_145(pengui::PushButton& ctrl);
	void setup_pb_146(pengui::PushButton& ctrl);
	void setup_pb_147(pengui::PushButton& ctrl);
	void setup_pb_157(pengui::PushButton& ctrl);
	void setup_pb_158(pengui::PushButton& ctrl);

	// Switches. The checkers must outlive the switch's pictures.
	void setup_sw_06(pengui::Switch& ctrl, CustomChecker (&checker_arr) [SW_06_NBR_POS]);
	void setup_sw_32(pengui::Switch& ctrl);
	void setup_sw_33(pengui::Switch& ctrl);
	void setup_sw_34(pengui::Switch& ctrl);
	void setup_sw_35_6122436(pengui::Switch& ctrl);
	void setup_sw_35_122436(pengui::Switch& ctrl);
	void setup_sw_36(pengui::Switch& ctrl);
	void setup_sw_37(pengui::Switch& ctrl);
	void setup_sw_38(pengui::Switch& ctrl);
	void setup_sw_39(pengui::Switch& ctrl);
	void setup_sw_40(pengui::Switch& ctrl);
	void setup_sw_41(pengui::Switch& ctrl);
	void setup_sw_42(pengui::Switch& ctrl);

	// Flip-flops and the clip LED
	void setup_ff_04(pengui::FlipFlop& ctrl);
	void setup_ff_04_inv(pengui::FlipFlop& ctrl);
	void setup_ff_18(pengui::FlipFlop& ctrl);
	void setup_ff_47(pengui::FlipFlop& ctrl);
	void setup_ff_48(pengui::FlipFlop& ctrl);
	void setup_clipping_led(pengui::Diode& ctrl);

	// Spin, picture layers and meters
	void setup_sp_07(pengui::Spin& ctrl);
	void setup_pl_02(pengui::PicLayer& ctrl);
	void setup_pl_03(pengui::PicLayer& ctrl);
	void setup_pl_04(pengui::PicLayer& ctrl);
	void setup_vl_01(pengui::VuMeterLed& ctrl);
	// The same look, moved by its owner instead of the fast timer.
	void setup_vl_01_look(pengui::VuMeterLed& ctrl);
	void setup_vr_06(pengui::VuMeterRail& ctrl);
	void setup_vr_07(pengui::VuMeterRail& ctrl);
	void setup_vn_15(pengui::VuMeterNeedle& ctrl);
	void setup_vn_16(pengui::VuMeterNeedle& ctrl);

private:
	void setup_kn_spot(pengui::Knob& ctrl, char const* family);
	void setup_fd(pengui::Fader& ctrl, char const* family, int direction, int travel, bool graduation_flag,
	              bool moving_highlight_flag);
	void setup_pb(pengui::PushButton& ctrl, char const* family);
	void setup_sw(pengui::Switch& ctrl, char const* family, char const* first_pos, int nbr_pos, bool graduation_flag,
	              CtrlSkinTopLayers layers);
	void setup_ff(pengui::FlipFlop& ctrl, char const* family, int nbr_frames, double transition_s,
	              CtrlSkinTopLayers layers);
	void setup_pl(pengui::PicLayer& ctrl, char const* family, char const* first_layer, int nbr_layers);
	void setup_vr(pengui::VuMeterRail& ctrl, char const* family, float refresh_s, int type, float amplitude);
	void setup_vn(pengui::VuMeterNeedle& ctrl, char const* family);
};

} // namespace edition2
