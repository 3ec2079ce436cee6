#include "synth/edition2/JxvGuiCtrlSetup.h"

namespace edition2
{

int const JxvGuiCtrlSetup::_frame_order [SW_42_NBR_POS] = { 0, 1, 3, 5, 4, 6, 2, 7, 8, 9 };

int JxvGuiCtrlSetup::init(JXVarnixGui& gui)
{
	set_gui(gui);
	return 0;
}

void JxvGuiCtrlSetup::setup_kn_01f(pengui::Knob& ) {}
void JxvGuiCtrlSetup::setup_kn_37_base(pengui::Knob& ) {}
void JxvGuiCtrlSetup::setup_kn_37(pengui::Knob&, bool ) {}
void JxvGuiCtrlSetup::setup_kn_47(pengui::Knob& ) {}
void JxvGuiCtrlSetup::setup_kn_47b(pengui::Knob& ) {}
void JxvGuiCtrlSetup::setup_kn_48(pengui::Knob& ) {}
void JxvGuiCtrlSetup::setup_kn_49(pengui::Knob& ) {}
void JxvGuiCtrlSetup::setup_fc_01(pengui::Fader& ) {}
void JxvGuiCtrlSetup::setup_fd_32(pengui::Fader& ) {}
void JxvGuiCtrlSetup::setup_fd_33(pengui::Fader& ) {}
void JxvGuiCtrlSetup::setup_fd_34(pengui::Fader& ) {}
void JxvGuiCtrlSetup::setup_pb_103(pengui::PushButton& ) {}
void JxvGuiCtrlSetup::setup_pb_105(pengui::PushButton& ) {}
void JxvGuiCtrlSetup::setup_pb_106(pengui::PushButton& ) {}
void JxvGuiCtrlSetup::setup_pb_108(pengui::PushButton& ) {}
void JxvGuiCtrlSetup::setup_pb_131_143(pengui::PushButton&, int ) {}
void JxvGuiCtrlSetup::setup_pb_144(pengui::PushButton& ) {}
void JxvGuiCtrlSetup::setup_pb_145(pengui::PushButton& ) {}
void JxvGuiCtrlSetup::setup_pb_146(pengui::PushButton& ) {}
void JxvGuiCtrlSetup::setup_pb_147(pengui::PushButton& ) {}
void JxvGuiCtrlSetup::setup_pb_157(pengui::PushButton& ) {}
void JxvGuiCtrlSetup::setup_pb_158(pengui::PushButton& ) {}
void JxvGuiCtrlSetup::setup_sw_06(pengui::Switch&, CustomChecker (&)[SW_06_NBR_POS]) {}
void JxvGuiCtrlSetup::setup_sw_32(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_33(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_34(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_35_6122436(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_35_122436(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_36(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_37(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_38(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_39(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_40(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_41(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_sw_42(pengui::Switch& ) {}
void JxvGuiCtrlSetup::setup_ff_04(pengui::FlipFlop& ) {}
void JxvGuiCtrlSetup::setup_ff_04_inv(pengui::FlipFlop& ) {}
void JxvGuiCtrlSetup::setup_ff_18(pengui::FlipFlop& ) {}
void JxvGuiCtrlSetup::setup_ff_47(pengui::FlipFlop& ) {}
void JxvGuiCtrlSetup::setup_ff_48(pengui::FlipFlop& ) {}
void JxvGuiCtrlSetup::setup_clipping_led(pengui::Diode& ) {}
void JxvGuiCtrlSetup::setup_sp_07(pengui::Spin& ) {}
void JxvGuiCtrlSetup::setup_pl_02(pengui::PicLayer& ) {}
void JxvGuiCtrlSetup::setup_pl_03(pengui::PicLayer& ) {}
void JxvGuiCtrlSetup::setup_pl_04(pengui::PicLayer& ) {}
void JxvGuiCtrlSetup::setup_vl_01(pengui::VuMeterLed& ) {}
void JxvGuiCtrlSetup::setup_vr_06(pengui::VuMeterRail& ) {}
void JxvGuiCtrlSetup::setup_vr_07(pengui::VuMeterRail& ) {}
void JxvGuiCtrlSetup::setup_vn_15(pengui::VuMeterNeedle& ) {}
void JxvGuiCtrlSetup::setup_vn_16(pengui::VuMeterNeedle& ) {}

} // namespace edition2
