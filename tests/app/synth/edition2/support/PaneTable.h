/*
 * Lets a pane test state its controls as a table and check them in one call. A test hands PaneRow
 * entries to expect_rows, which compares each live control's place, class and hit box with its
 * row. is_kind settles the class, and skin_box finds the expected box in the Compact skin's
 * resources.
 */
#pragma once

#include "synth/edition2/skin/JxvGuiRscCompact.h"

#include "pengui/ControlInterface.h"
#include "pengui/Coord2D.h"
#include "pengui/Fader.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"
#include "pengui/PicLayer.h"
#include "pengui/Rect.h"
#include "pengui/Switch.h"
#include "pengui/VuMeterRail.h"

#include <gtest/gtest.h>

#include <string>

namespace plx_test
{
namespace edition2
{

enum class Kind { KNOB, FADER, FLIP_FLOP, SWITCH, PIC_LAYER, RAIL };

// The casts also accept classes derived from the one named.
inline bool is_kind(pengui::ControlInterface const& ctrl, Kind kind)
{
	switch (kind)
	{
	case Kind::KNOB: return dynamic_cast<pengui::Knob const*>(&ctrl) != nullptr;
	case Kind::FADER: return dynamic_cast<pengui::Fader const*>(&ctrl) != nullptr;
	case Kind::FLIP_FLOP: return dynamic_cast<pengui::FlipFlop const*>(&ctrl) != nullptr;
	case Kind::SWITCH: return dynamic_cast<pengui::Switch const*>(&ctrl) != nullptr;
	case Kind::PIC_LAYER: return dynamic_cast<pengui::PicLayer const*>(&ctrl) != nullptr;
	case Kind::RAIL: return dynamic_cast<pengui::VuMeterRail const*>(&ctrl) != nullptr;
	}
	return false;
}

// One control of a pane as this edition places and skins it, beside where
// the first edition puts its counterpart. The skin shows in the hit box the
// family's skin gives.
struct PaneRow
{
	char const* name;
	pengui::ControlInterface* ctrl_ptr;
	Kind kind;
	char const* family;
	pengui::Coord2D pos;
	pengui::Coord2D first_pos;
};

// A family the skin does not know gives a default-built Rect.
inline pengui::Rect skin_box(char const* family)
{
	JxvSkinBox const* const b = JxvGuiRscCompact::find_skin_box(family);
	return (b != nullptr) ? pengui::Rect(b->left, b->top, b->right, b->bottom) : pengui::Rect();
}

inline void expect_rows(std::initializer_list<PaneRow> rows)
{
	for (PaneRow const& r : rows)
	{
		// A null control ends this function, so the rows after it go unchecked.
		ASSERT_NE(nullptr, r.ctrl_ptr) << r.name;
		EXPECT_EQ(r.pos, r.ctrl_ptr->get_rel_coord()) << r.name;
		// Compares two columns of the table, not the control: it catches coordinates carried over
		// from the first edition.
		EXPECT_NE(r.first_pos, r.pos) << r.name << ": the same place as in the first edition";
		EXPECT_TRUE(is_kind(*r.ctrl_ptr, r.kind)) << r.name;
		EXPECT_EQ(skin_box(r.family), r.ctrl_ptr->get_box()) << r.name << " " << r.family;
	}
}

}  // namespace edition2
}  // namespace plx_test
