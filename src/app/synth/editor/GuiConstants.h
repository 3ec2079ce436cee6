#pragma once

#include <cstdint>

// The editor window's sizes: the background and control-group trees are cut
// independently, and each of them covers the whole window.
class GuiConstants
{
public:
	static constexpr std::int32_t W_TOTAL = 965;
	static constexpr std::int32_t H_TOTAL = 565;

	static constexpr std::int32_t BS_H_TOP = 147;
	static constexpr std::int32_t BS_H_BTM = 418;
	static constexpr std::int32_t BS_W_BTM_LEFT = 117;
	static constexpr std::int32_t BS_W_BTM_RIGHT = 848;

	static constexpr std::int32_t CG_W_ROOT_LEFT = 117;
	static constexpr std::int32_t CG_W_ROOT_RIGHT = 848;
	static constexpr std::int32_t CG_H_KBD_LEFT = 30;
	static constexpr std::int32_t CG_H_GLOBAL = 535;
	static constexpr std::int32_t CG_H_KBD_RIGHT = 148;
	static constexpr std::int32_t CG_H_PANEL = 417;
	static constexpr std::int32_t CG_H_BROWSER_PANE = 417;
	static constexpr std::int32_t CG_W_BROWSER_PANE = 848;

	// Indices in the editor's font table.
	static constexpr std::int32_t BROWSER_FONT = 0;
	static constexpr std::int32_t DEFAULT_FONT = 1;
	static constexpr std::uint32_t DEFAULT_FONT_COLOR = 0x3E3E3E;

	// The pane shown once the centre is built: the preset browser.
	static constexpr std::int32_t _first_open_panel = 0;

	static_assert(BS_H_TOP + BS_H_BTM == H_TOTAL);
	static_assert(CG_H_KBD_LEFT + CG_H_GLOBAL == H_TOTAL);
	static_assert(CG_H_KBD_RIGHT + CG_H_PANEL == H_TOTAL);
	static_assert(BS_W_BTM_LEFT + BS_W_BTM_RIGHT == W_TOTAL);
	static_assert(CG_W_ROOT_LEFT + CG_W_ROOT_RIGHT == W_TOTAL);
};
