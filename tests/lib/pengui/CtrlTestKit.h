#pragma once

#include "ManualClock.h"

#include "pengui/AlphaRGB.h"
#include "pengui/BackgroundItem.h"
#include "pengui/BackgroundSplit.h"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/DefaultEventListener.h"
#include "pengui/AlphaPicData24.h"
#include "pengui/Picture.h"
#include "pengui/headless/WindowImpl.h"

#include <memory>
#include <string>
#include <vector>

namespace pengui_test
{

inline pengui::AlphaRGB rgb(int r, int g, int b)
{
	return pengui::AlphaRGB { std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), 255 };
}

// Solid-colour pictures kept alive for the test's length; their data has an
// alpha channel (fully opaque), so that drawing with an opacity blends.
class PicStore
{
public:
	// A size × colour picture whose top-left corner lies at pos in the
	// owner's coordinates.
	pengui::Picture make(pengui::Coord2D const& pos, pengui::Coord2D const& size, pengui::AlphaRGB col);

private:
	struct Data
	{
		std::vector<pengui::AlphaRGB> pix_arr;
		std::unique_ptr<pengui::AlphaPicData24> data_ptr;
	};
	std::vector<std::unique_ptr<Data>> _data_arr;
};

// Accepts every value (unless told to refuse) and records what it is told.
class RecListener : public pengui::DefaultEventListener
{
public:
	bool can_num_val_be_changed(int priority) override;
	double change_num_val(double val, int priority) override;
	void send_custom_event(long code, void* data_ptr) override;

	bool _refuse_flag = false;
	std::vector<long> _event_arr;
	std::vector<void*> _data_arr;
	std::vector<double> _val_arr;
	std::vector<int> _priority_arr;
};

// A headless window with one control group and a flat grey background; the
// control under test is attached at a position and shown.
class CtrlWindow
{
public:
	explicit CtrlWindow(pengui::Coord2D const& size = pengui::Coord2D(200, 120));
	~CtrlWindow();

	void attach(pengui::ControlInterface& ctrl, pengui::Coord2D const& pos);
	void detach(pengui::ControlInterface& ctrl);
	// The one running timer's id, -1 when none runs; fails the test for more.
	int only_timer() const;
	// Draws what is pending and answers the colour at (x, y).
	pengui::AlphaRGB pixel(int x, int y);

	PicStore _pics;
	pengui::BackgroundItem _bkg_item;
	pengui::BackgroundSplit _bkg_split { pengui::SPTreeSplit::Type_X };
	pengui::CtrlGroupItem _group;
	pengui::headless::WindowImpl _win;
	std::vector<pengui::ControlInterface*> _ctrl_arr;
};

}  // namespace pengui_test
