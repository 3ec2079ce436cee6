#pragma once

class JXVarnixGui;

// Base of every editor panel, manager and editor-bound listener: the way
// back to the editor root, which owns them all. Null until the part's init.
class GuiPart
{
public:
	GuiPart() = default;
	GuiPart(GuiPart const&) = delete;
	GuiPart& operator=(GuiPart const&) = delete;
	virtual ~GuiPart() = default;

	void set_gui(JXVarnixGui& gui) { _gui_ptr = &gui; }
	JXVarnixGui* get_gui() const { return _gui_ptr; }

protected:
	JXVarnixGui* _gui_ptr = nullptr;
};
