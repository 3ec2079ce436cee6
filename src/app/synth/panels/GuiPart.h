#pragma once

class JxvGuiHostInterface;

// Base of every editor panel, manager and editor-bound listener: the way
// back to the editor that owns them all, through the editor's face for its
// parts, so a part never needs the editor's own class. Null until the part's
// init.
class GuiPart
{
public:
	GuiPart() = default;
	GuiPart(GuiPart const&) = delete;
	GuiPart& operator=(GuiPart const&) = delete;
	virtual ~GuiPart() = default;

	void set_gui(JxvGuiHostInterface& gui) { _gui_ptr = &gui; }
	JxvGuiHostInterface* get_gui() const { return _gui_ptr; }

protected:
	JxvGuiHostInterface* _gui_ptr = nullptr;
};
