/*
 * Routes alerts and file or folder panels to one process-wide presenter. An alert of an unknown
 * type is refused; otherwise the modal flag is raised and the question goes to the installed
 * presenter, or to the plain one when none is set. The plain one shows nothing: it logs and
 * answers at once, and it inherits the panel defaults, which cancel.
 */
#include "sys/SimpleMessageBox.h"

#include "brn/zlog/LogMsg.h"
#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"
#include "sys/ModalScope.h"

#include <atomic>

namespace sys
{

namespace
{

typedef brn::zlog::Debugger Dbg;

std::atomic<SimpleMessageBox::Presenter*> presenter_ptr_g { nullptr };

class PlainPresenter : public SimpleMessageBox::Presenter
{
public:
	int present(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
	            int default_button) override;
};

// Type_OK has one button and answers 1 whatever the default. For the other types 1 picks the
// second button, and another value, such as 2, gives 0.
int answer_default(SimpleMessageBox::Type type, int default_button)
{
	if (type == SimpleMessageBox::Type_OK)
	{
		return 1;
	}
	return (default_button == 1) ? 1 : 0;
}

int PlainPresenter::present(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
                            int default_button)
{
	BRN_ZLOG(Dbg::Level_INFO, "%1%: %2%", title.c_str(), text.c_str());
	return answer_default(type, default_button);
}

}  // namespace

int SimpleMessageBox::ask(std::string const& title, std::string const& text, Type type, int default_button)
{
	if (type != Type_OK && type != Type_OK_CANCEL && type != Type_YES_NO)
	{
		return -1;
	}
	ModalScope modal;
	return use_presenter().present(title, text, type, default_button);
}

SimpleMessageBox::Presenter& SimpleMessageBox::use_presenter()
{
	Presenter* presenter_ptr = presenter_ptr_g.load(std::memory_order_acquire);
	return (presenter_ptr != nullptr) ? *presenter_ptr : use_plain_presenter();
}

SimpleMessageBox::Presenter& SimpleMessageBox::use_plain_presenter()
{
	// Built on first use and shared by every later call.
	static PlainPresenter plain;
	return plain;
}

// Leaves the path as it is; select_file reads the 0 as a cancel and returns 1.
int SimpleMessageBox::Presenter::present_file(FileSelectorImpl::Mode, FileSelector const& selector,
                                              std::string const&, std::string const&, std::string&)
{
	BRN_ZLOG(Dbg::Level_INFO, "File dialog \"%1%\" not shown, taken as cancelled.",
	         selector.get_title().c_str());
	return 0;
}

int SimpleMessageBox::Presenter::present_directory(DirectorySelector const& selector, std::string&)
{
	BRN_ZLOG(Dbg::Level_INFO, "Folder dialog \"%1%\" not shown, taken as cancelled.",
	         selector.get_title().c_str());
	return 0;
}

void SimpleMessageBox::set_presenter(Presenter* presenter_ptr)
{
	presenter_ptr_g.store(presenter_ptr, std::memory_order_release);
}

}  // namespace sys
