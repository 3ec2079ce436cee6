/*
 * Tries a list of presenters in order for a dialog and takes the first answer that is not -1, with
 * the plain presenter as the last resort. The constructor pairs the presenters with checks that
 * run again at each dialog, so a program installed later is found. All three kinds of dialog pass
 * through ask_each(), and install() decides once per process whether this chain or a script
 * answers.
 */
#include "sys/sys_linux/DesktopPresenter.h"

#include "sys/DialogScript.h"
#include "sys/sys_linux/ChildProcess.h"
#include "sys/sys_linux/KdialogPresenter.h"
#include "sys/sys_linux/PortalPresenter.h"
#include "sys/sys_linux/ZenityPresenter.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace sys
{

class DesktopPresenter::Ways
{
public:
	PortalPresenter _portal;
	ZenityPresenter _zenity;
	KdialogPresenter _kdialog;
};

// The checks hold references into the heap object behind _ways_ptr, so that object must live as
// long as _way_arr.
DesktopPresenter::DesktopPresenter(SimpleMessageBox::Presenter* window_ptr)
:	_ways_ptr(std::make_unique<Ways>())
{
	Ways& ways = *_ways_ptr;
	// The portal only when a session bus is named: asking would start one.
	_way_arr.push_back(Way { &ways._portal, [&ways] {
		return std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr && ways._portal.is_available();
	} });
	for (CommandPresenter* cmd_ptr : { static_cast<CommandPresenter*>(&ways._zenity),
	                                   static_cast<CommandPresenter*>(&ways._kdialog) })
	{
		_way_arr.push_back(Way { cmd_ptr, [cmd_ptr] {
			return !ChildProcess::find_in_path(cmd_ptr->get_program()).empty();
		} });
	}
	if (window_ptr != nullptr)
	{
		_way_arr.push_back(Way { window_ptr, [] { return true; } });
	}
}

DesktopPresenter::DesktopPresenter(std::vector<Way> const& way_arr)
:	_way_arr(way_arr)
{
}

// Defined here because the unique_ptr needs the complete type Ways to delete it.
DesktopPresenter::~DesktopPresenter() = default;

template <typename F>
int DesktopPresenter::ask_each(F ask)
{
	for (Way const& way : _way_arr)
	{
		// An entry without a check counts as available; an entry without a presenter is skipped.
		if (way.presenter_ptr != nullptr && (!way.available || way.available()))
		{
			const int answer = ask(*way.presenter_ptr);
			// A cancel is an answer too: when the portal returns 0, zenity is not asked.
			if (answer != -1)
			{
				return answer;
			}
		}
	}
	return ask(SimpleMessageBox::use_plain_presenter());
}

int DesktopPresenter::present(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
                              int default_button)
{
	return ask_each([&] (SimpleMessageBox::Presenter& p) { return p.present(title, text, type, default_button); });
}

int DesktopPresenter::present_file(FileSelectorImpl::Mode mode, FileSelector const& selector,
                                   std::string const& folder, std::string const& proposal, std::string& path)
{
	return ask_each([&] (SimpleMessageBox::Presenter& p) {
		return p.present_file(mode, selector, folder, proposal, path);
	});
}

int DesktopPresenter::present_directory(DirectorySelector const& selector, std::string& path)
{
	return ask_each([&] (SimpleMessageBox::Presenter& p) { return p.present_directory(selector, path); });
}

void DesktopPresenter::install(SimpleMessageBox::Presenter* window_ptr)
{
	static std::once_flag once;
	std::call_once(once, [window_ptr] {
		char const* const mode_ptr = std::getenv("PLEXIVO_DIALOGS");
		if (mode_ptr != nullptr && std::strcmp(mode_ptr, "script") == 0)
		{
			// Installs itself; an empty script answers defaults and cancels.
			static DialogScript script;
		}
		else
		{
			// The first caller's window_ptr is kept in a static object, so the window presenter
			// must outlive every later dialog.
			static DesktopPresenter desktop(window_ptr);
			SimpleMessageBox::set_presenter(&desktop);
		}
	});
}

}  // namespace sys
