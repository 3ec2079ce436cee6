#pragma once

#include <array>
#include <cstdint>

namespace pengui
{
class PotInterface;
}

// Dims the pots of an oscillator item that have no effect in the current
// playback mode: a pot whose mask bit is set is drawn at transparency 0.25,
// the others opaque. The pots are borrowed.
class GuiOscCtrlMgr
{
public:
	enum CtrlOffset
	{
		CtrlOffset_SLAVE_COARSE = 0,
		CtrlOffset_SLAVE_FINE,
		CtrlOffset_MASTER_COARSE,
		CtrlOffset_MASTER_FINE,
		CtrlOffset_SYNC_SPEED,
		CtrlOffset_SYNC_POS,
		CtrlOffset_PITCH_LINK,
		CtrlOffset_SPEED_LINK,
		CtrlOffset_AUTO_GAIN,

		CtrlOffset_NBR_ELT
	};

	static constexpr float DIMMED = 0.25f;
	static constexpr std::uint32_t ALL_MASK = (1u << CtrlOffset_NBR_ELT) - 1;

	GuiOscCtrlMgr() = default;
	GuiOscCtrlMgr(GuiOscCtrlMgr const&) = delete;
	GuiOscCtrlMgr& operator=(GuiOscCtrlMgr const&) = delete;
	virtual ~GuiOscCtrlMgr() = default;

	// In CtrlOffset order. Clears the mask and draws nothing.
	void init(pengui::PotInterface& slave_coarse, pengui::PotInterface& slave_fine,
	          pengui::PotInterface& master_coarse, pengui::PotInterface& master_fine,
	          pengui::PotInterface& sync_speed, pengui::PotInterface& sync_pos,
	          pengui::PotInterface& pitch_link, pengui::PotInterface& speed_link,
	          pengui::PotInterface& auto_gain);

	// Offsets outside the pots are ignored.
	void set_ctrl_transparent(int offset, bool flag);
	void set_all_ctrl_transparent(bool flag);
	void set_mask(std::uint32_t mask);
	std::uint32_t get_mask() const { return _mask; }

	// Pots not given yet are skipped.
	void update_display();

private:
	std::array<pengui::PotInterface*, CtrlOffset_NBR_ELT> _pot_arr {};
	std::uint32_t _mask = 0;
};
