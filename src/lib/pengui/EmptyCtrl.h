#pragma once

#include "pengui/ControlInterface.h"

namespace pengui
{

// An invisible area: draws nothing and ignores the mouse; its listeners
// still see every message it receives.
class EmptyCtrl : public ControlInterface
{
public:
	EmptyCtrl() = default;
	~EmptyCtrl() override = default;

protected:
	int redraw(Redraw& /*msg*/) override { return 0; }
	int mouse_move(MouseMove& /*msg*/) override { return 0; }
	int mouse_click(MouseClick& /*msg*/) override { return 0; }
	int notify(Notify& /*msg*/) override { return 0; }
	int show_object(ShowObject& /*msg*/) override { return 0; }
};

}  // namespace pengui
