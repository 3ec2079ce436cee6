#pragma once

#include "sys/SimpleMessageBox.h"

#include <functional>
#include <memory>
#include <vector>

namespace sys
{

// The presenter for users, chosen at each dialog: the desktop portal's
// chooser when the session bus offers one, else zenity, else kdialog when
// installed, else the window presenter of the toolkit (the project's own
// dialog window), else the plain one (logs, default answer, cancel). A way
// that fails (answers -1) hands the dialog to the next.
class DesktopPresenter : public SimpleMessageBox::Presenter
{
public:
	struct Way
	{
		SimpleMessageBox::Presenter* presenter_ptr = nullptr;
		std::function<bool()> available;
	};

	// The standard order, with the toolkit's window presenter (not owned,
	// may be null) before the plain one.
	explicit DesktopPresenter(SimpleMessageBox::Presenter* window_ptr);
	// Any order; for tests.
	explicit DesktopPresenter(std::vector<Way> const& way_arr);
	~DesktopPresenter() override;
	DesktopPresenter(DesktopPresenter const&) = delete;
	DesktopPresenter& operator=(DesktopPresenter const&) = delete;

	int present(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
	            int default_button) override;
	int present_file(FileSelectorImpl::Mode mode, FileSelector const& selector, std::string const& folder,
	                 std::string const& proposal, std::string& path) override;
	int present_directory(DirectorySelector const& selector, std::string& path) override;

	// Installs the presenter of the process once: the script presenter
	// (defaults and cancels) when PLEXIVO_DIALOGS is "script", for
	// unattended runs, else a desktop presenter with that window presenter.
	// Later calls change nothing.
	static void install(SimpleMessageBox::Presenter* window_ptr);

private:
	class Ways;

	template <typename F>
	int ask_each(F ask);

	std::unique_ptr<Ways> _ways_ptr;
	std::vector<Way> _way_arr;
};

}  // namespace sys
