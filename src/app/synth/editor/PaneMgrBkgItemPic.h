#pragma once

#include "synth/panels/GuiPart.h"
#include "synth/editor/PaneMgrInterface.h"

#include <array>
#include <cstdint>

namespace pengui
{
class BackgroundItem;
}

// Gives the centre's background item the picture of the pane shown.
class PaneMgrBkgItemPic : public GuiPart, public PaneMgrInterface
{
public:
	static constexpr int NBR_PANE = 1;

	PaneMgrBkgItemPic() = default;

	// Binds to the editor's centre background item.
	void init(JxvGuiHostInterface& gui);
	// Needs the editor's pictures. Pane n shows the picture n rows after
	// the first one in the editor's table; answers the first one's index.
	int build();
	int build(char const* first_pic_name);

	int get_nbr_pane() const override { return NBR_PANE; }
	// Outside 0 .. get_nbr_pane() - 1, nothing happens.
	void show_pane(int pane) override;

	int get_cur_pane() const { return _cur_pane; }
	std::int32_t get_pic_index(int pane) const { return _pic_index_arr [pane]; }

private:
	void update();

	std::array<std::int32_t, NBR_PANE> _pic_index_arr { -1 };
	pengui::BackgroundItem* _bkg_item_ptr = nullptr;
	std::int32_t _cur_pane = -1;
};
