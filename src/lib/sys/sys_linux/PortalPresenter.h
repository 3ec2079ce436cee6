#pragma once

#include "sys/SimpleMessageBox.h"

#include <string>

struct DBusConnection;

namespace sys
{

// File and folder choosers of the desktop portal (FileChooser on the
// session bus), on a private bus connection that lives for one chooser.
// Questions are not the portal's: present answers -1 so that the caller
// asks another way.
class PortalPresenter : public SimpleMessageBox::Presenter
{
public:
	// Whether the session bus has a portal with a file chooser. Asks the
	// bus once and keeps the answer.
	bool is_available();

	int present(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
	            int default_button) override;
	int present_file(FileSelectorImpl::Mode mode, FileSelector const& selector, std::string const& folder,
	                 std::string const& proposal, std::string& path) override;
	int present_directory(DirectorySelector const& selector, std::string& path) override;

	// The object path of the request the portal makes for a call from the
	// connection named sender with that handle token.
	static std::string make_request_path(std::string const& sender, std::string const& token);

private:
	struct Call;

	int run_chooser(Call const& call, std::string& path);

	int _available = -1;    // -1 not asked yet
	unsigned _serial = 0;
};

}  // namespace sys
