#pragma once

#include "synth/editor/GuiOscilloMgrBase.h"
#include "synth/panels/GuiPart.h"

#include "jx_lib/OscilloCtrl.h"
#include "pengui/AlphaPicData24.h"
#include "pengui/PixBlenderAlpha.h"

#include <cstdint>

// The first edition's scopes, on pictures with alpha. This edition's window
// does not show the scopes; they run all the same.
class GuiOscilloMgr
:	public GuiOscilloMgrBase<jx_lib::OscilloCtrl<pengui::AlphaPicData24, pengui::PixBlenderAlpha>>
,	public GuiPart
{
public:
	static constexpr std::int32_t PARAM_OSCILLO_X = 516;
	static constexpr std::int32_t PARAM_OSCILLO_Y = 6;
	static constexpr std::int32_t PARAM_OSCILLO_W = 89;
	static constexpr std::int32_t PARAM_OSCILLO_H = 89;
	static constexpr std::int32_t LFO_OSCILLO_X = 39;
	static constexpr std::int32_t LFO_OSCILLO_Y = 21;
	static constexpr std::int32_t LFO_OSCILLO_W = 81;
	static constexpr std::int32_t LFO_OSCILLO_H = 60;
	static constexpr std::int32_t ADSR_OSCILLO_X = 37;
	static constexpr std::int32_t ADSR_OSCILLO_Y = 21;
	static constexpr std::int32_t ADSR_OSCILLO_W = 81;
	static constexpr std::int32_t ADSR_OSCILLO_H = 60;
	static constexpr int OSCILLO_DRAW_COLOR_R = 22;
	static constexpr int OSCILLO_DRAW_COLOR_G = 22;
	static constexpr int OSCILLO_DRAW_COLOR_B = 22;
	static constexpr int OSCILLO_FILL_COLOR_R = 0;
	static constexpr int OSCILLO_FILL_COLOR_G = 0;
	static constexpr int OSCILLO_FILL_COLOR_B = 0;
	static constexpr float _oscillo_thickness = 1.5f;
	static constexpr float _oscillo_amp_factor = 0.70710677f;
	// The layout's control-group item that holds the parameter scope, and the
	// one through which timer requests climb to the window.
	static constexpr int SCOPE_CGI = 3;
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
