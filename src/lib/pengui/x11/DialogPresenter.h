#pragma once

#include "sys/SimpleMessageBox.h"

namespace pengui
{
class FontInterface;
}

namespace pengui::x11
{

// The system layer's dialogs in the project's own X11 window: the
// presenter that always shows something where an X display is. Answers
// -1 when there is none, so that the caller takes the plain way.
class DialogPresenter : public sys::SimpleMessageBox::Presenter
{
public:
	// Not owned, may be null (the server's own font is used then).
	void set_font(FontInterface const* font_ptr) { _font_ptr = font_ptr; }

	int present(std::string const& title, std::string const& text, sys::SimpleMessageBox::Type type,
	            int default_button) override;
	int present_file(sys::FileSelectorImpl::Mode mode, sys::FileSelector const& selector, std::string const& folder,
	                 std::string const& proposal, std::string& path) override;
	int present_directory(sys::DirectorySelector const& selector, std::string& path) override;

private:
	FontInterface const* _font_ptr = nullptr;
};

}  // namespace pengui::x11
