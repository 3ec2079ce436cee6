#pragma once

#include "synth/editor/JxvGuiLayoutTpl.h"
#include "synth/edition2/GuiPart.h"

#include <cstdint>

namespace edition2
{

// The 602 x 402 window's two trees: a 61-pixel top band over a left column
// (the centre over the keyboard) and a right column. The control tree cuts
// the left column 242 + 99 where the background cuts it 250 + 91.
// Control-group item 5 is hung nowhere: what goes into it is bound but never
// drawn nor reached. Control-group split 5 is the centre, filled by the
// centre pane manager.
class JxvGuiLayout : public GuiPart, public JxvGuiLayoutTpl<3, 4, 6, 6>
{
public:

	// Background items, by the area they cover.
	enum BkiType
	{
		BkiType_TOP = 0,
		BkiType_CENTRE,
		BkiType_KBD,
		BkiType_RIGHT
	};

	// Control-group items, by the panels they receive.
	enum CgiType
	{
		CgiType_TOP_LEFT = 0,   // tempo and info panels
		CgiType_TOP_RIGHT,      // master panel
		CgiType_RIGHT_TOP,      // master panel
		CgiType_RIGHT,          // Varnix panel and preset pane
		CgiType_KBD,            // keyboard panel
		CgiType_HIDDEN          // bound controls the window never shows
	};

	// The centre-pane split.
	static constexpr int CGS_CENTRE = 5;

	static constexpr std::int32_t BS_H_TOP = 61;
	static constexpr std::int32_t BS_H_BTM = 341;
	static constexpr std::int32_t BS_W_LEFT = 467;
	static constexpr std::int32_t BS_W_RIGHT = 135;
	static constexpr std::int32_t BS_H_CENTRE = 250;
	static constexpr std::int32_t BS_H_KBD = 91;

	static constexpr std::int32_t CG_H_TOP = 61;
	static constexpr std::int32_t CG_H_BTM = 341;
	static constexpr std::int32_t CG_W_TOP_LEFT = 415;
	static constexpr std::int32_t CG_W_TOP_RIGHT = 187;
	static constexpr std::int32_t CG_W_LEFT = 467;
	static constexpr std::int32_t CG_W_RIGHT = 135;
	static constexpr std::int32_t CG_H_CENTRE = 242;
	static constexpr std::int32_t CG_H_KBD = 99;
	static constexpr std::int32_t CG_H_RIGHT_TOP = 71;
	static constexpr std::int32_t CG_H_RIGHT = 270;

	static char const* const _bkg_pic_name_arr [NBR_BKI];

	JxvGuiLayout() = default;

	int init(JxvGuiHostInterface& gui);
	// Needs the editor's pictures.
	int build();
	void restore() {}

private:
	void build_background();
	void build_ctrl_groups();
};

} // namespace edition2
