#pragma once

#include <string>

namespace sys
{

// A modal alert. Where the plug-in has no window to show it in, the plain
// presenter logs it and takes the default answer; editors and tests install
// their own presenter.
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
	};

	// default_button 1 makes the second button the default. Other types
	// answer -1 at once.
	static int ask(std::string const& title, std::string const& text, Type type, int default_button);
	// Null restores the plain presenter. Not owned; stays set until replaced.
	static void set_presenter(Presenter* presenter_ptr);
};

}  // namespace sys
