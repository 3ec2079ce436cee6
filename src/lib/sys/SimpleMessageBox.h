#pragma once

#include "sys/FileSelectorImpl.h"

#include <string>

namespace sys
{

class DirectorySelector;
class FileSelector;

// A modal alert. Where the plug-in has no window to show it in, the plain
// presenter logs it and takes the default answer; editors and tests install
// their own presenter, which also runs the file and folder dialogs.
class SimpleMessageBox
{
public:
	enum Type : int
	{
		Type_OK = 0,        // answers 1
		Type_OK_CANCEL,     // 0 OK, 1 Cancel
		Type_YES_NO         // 0 Yes, 1 No
	};

	class Presenter
	{
	public:
		virtual ~Presenter() = default;
		virtual int present(std::string const& title, std::string const& text, Type type, int default_button) = 0;
		// Panels answer 1 when the user chose (the path is then set), 0 when
		// cancelled, anything else on failure. The plain presenter cancels.
		virtual int present_file(FileSelectorImpl::Mode mode, FileSelector const& selector,
		                         std::string const& folder, std::string const& proposal, std::string& path);
		virtual int present_directory(DirectorySelector const& selector, std::string& path);
	};

	// The presenter in use: the installed one, else the plain one.
	static Presenter& use_presenter();
	// The plain one: logs, answers the default, cancels panels.
	static Presenter& use_plain_presenter();

	// default_button 1 makes the second button the default. Other types
	// answer -1 at once.
	static int ask(std::string const& title, std::string const& text, Type type, int default_button);
	// Null restores the plain presenter. Not owned; stays set until replaced.
	static void set_presenter(Presenter* presenter_ptr);
};

}  // namespace sys
