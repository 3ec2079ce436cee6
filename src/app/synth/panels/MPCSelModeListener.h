#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{
class MPCSelMode;
}

// The selection-mode flip-flop: its rounded value becomes the mode.
class MPCSelModeListener : public pengui::DefaultEventListener
{
public:
	explicit MPCSelModeListener(mppi::MPCSelMode& sel_mode) : _sel_mode_ptr(&sel_mode) {}
	~MPCSelModeListener() override = default;

	double change_num_val_user(double val, int priority) override;

private:
	mppi::MPCSelMode* _sel_mode_ptr;
};
