#pragma once

#include <array>
#include <cstdint>

namespace pengui
{
class PotInterface;
}

// Dims the pots of an effect band that have no effect: a pot whose bit is
// set in the transparency mask (what the band's listeners find) or in the
// inactivity mask (the whole band off) is drawn at transparency 0.25, the
// others opaque. Also remembers whether the band's output path reaches the
// right channel. The pots are borrowed.
class GuiBandCtrlMgr
{
public:
	enum CtrlOffset
	{
		CtrlOffset_DELAY = 0,
		CtrlOffset_CUTOFF,
		CtrlOffset_RES,
		CtrlOffset_FATNESS,
		CtrlOffset_DIST_LVL,
		CtrlOffset_DIST_TYPE,
		CtrlOffset_DIST_DENS,
		CtrlOffset_GAIN,
		CtrlOffset_PAN,

		CtrlOffset_NBR_ELT
	};

	static constexpr float DIMMED = 0.25f;
	static constexpr std::uint32_t ALL_MASK = (1u << CtrlOffset_NBR_ELT) - 1;

	GuiBandCtrlMgr() = default;
	GuiBandCtrlMgr(GuiBandCtrlMgr const&) = delete;
	GuiBandCtrlMgr& operator=(GuiBandCtrlMgr const&) = delete;
	virtual ~GuiBandCtrlMgr() = default;

	// In CtrlOffset order; draws nothing yet.
	void init(pengui::PotInterface& delay, pengui::PotInterface& cutoff, pengui::PotInterface& res,
	          pengui::PotInterface& fatness, pengui::PotInterface& dist_lvl, pengui::PotInterface& dist_type,
	          pengui::PotInterface& dist_dens, pengui::PotInterface& gain, pengui::PotInterface& pan);

	// Offsets outside the pots are ignored; both redraw the pots.
	void set_ctrl_transparent(int offset, bool flag);
	void set_activity(bool active_flag);

	std::uint32_t get_transparency_mask() const { return _transp_mask; }
	std::uint32_t get_inactivity_mask() const { return _inactive_mask; }
	bool get_path_flag() const { return _path_flag; }
	void set_path_flag(bool flag) { _path_flag = flag; }

	// Pots not given yet are skipped.
	void update_display();

private:
	std::array<pengui::PotInterface*, CtrlOffset_NBR_ELT> _pot_arr {};
	std::uint32_t _transp_mask = 0;
	std::uint32_t _inactive_mask = 0;
	bool _path_flag = false;
};
