#pragma once

#include "synth/editor/GuiOscilloMgrBase.h"
#include "synth/edition2/GuiPart.h"

#include "jx_lib/OscilloCtrl.h"
#include "pengui/PicData24.h"
#include "pengui/PixBlenderOpaque.h"

#include <cstdint>

namespace edition2
{

// The second edition's scopes, on opaque pictures. They are built into a
// control group that the window's tree does not hold: never drawn on screen
// nor hit by the mouse, their buffers are drawn all the same while drawing
// runs.
class GuiOscilloMgr
:	public GuiOscilloMgrBase<jx_lib::OscilloCtrl<pengui::PicData24, pengui::PixBlenderOpaque>>
,	public GuiPart
{
public:
	static constexpr std::int32_t PARAM_OSCILLO_X = 16;
	static constexpr std::int32_t PARAM_OSCILLO_Y = 14;
	static constexpr std::int32_t PARAM_OSCILLO_W = 118;
	static constexpr std::int32_t PARAM_OSCILLO_H = 50;
	static constexpr std::int32_t LFO_OSCILLO_X = 15;
	static constexpr std::int32_t LFO_OSCILLO_Y = 14;
	static constexpr std::int32_t LFO_OSCILLO_W = 118;
	static constexpr std::int32_t LFO_OSCILLO_H = 50;
	static constexpr std::int32_t ADSR_OSCILLO_X = 17;
	static constexpr std::int32_t ADSR_OSCILLO_Y = 15;
	static constexpr std::int32_t ADSR_OSCILLO_W = 118;
	static constexpr std::int32_t ADSR_OSCILLO_H = 50;
	static constexpr int OSCILLO_DRAW_COLOR_R = 128;
	static constexpr int OSCILLO_DRAW_COLOR_G = 255;
	static constexpr int OSCILLO_DRAW_COLOR_B = 109;
	static constexpr int OSCILLO_FILL_COLOR_R = 18;
	static constexpr int OSCILLO_FILL_COLOR_G = 50;
	static constexpr int OSCILLO_FILL_COLOR_B = 18;
	static constexpr float _oscillo_thickness = 1.5f;
	static constexpr float _oscillo_amp_factor = 1.0f;
	// The layout's control-group item that holds the scopes (outside the
	// window's tree), and the one through which timer requests climb to the
	// window.
	static constexpr int SCOPE_CGI = 5;
	static constexpr int TIMER_CGI = 0;

	GuiOscilloMgr();
	~GuiOscilloMgr() override = default;

	// Throws std::bad_cast when the DSP part keeps no preferences.
	int init(JxvGuiHostInterface& gui);
	// After the window layout's build.
	int build();

private:
	pengui::MessageHandlerInterface* do_use_timer_handler() override;
};

} // namespace edition2
