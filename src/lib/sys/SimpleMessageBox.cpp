#include "sys/SimpleMessageBox.h"

#include "brn/zlog/LogMsg.h"

#include <atomic>

namespace sys
{

namespace
{

typedef brn::zlog::Debugger Dbg;

std::atomic<SimpleMessageBox::Presenter*> presenter_ptr_g { nullptr };

int answer_default(SimpleMessageBox::Type type, int default_button)
{
	if (type == SimpleMessageBox::Type_OK)
	{
		return 1;
	}
	return (default_button == 1) ? 1 : 0;
}

}  // namespace

int SimpleMessageBox::ask(std::string const& title, std::string const& text, Type type, int default_button)
{
	if (type != Type_OK && type != Type_OK_CANCEL && type != Type_YES_NO)
	{
		return -1;
	}
	Presenter* presenter_ptr = presenter_ptr_g.load(std::memory_order_acquire);
	if (presenter_ptr != nullptr)
	{
		return presenter_ptr->present(title, text, type, default_button);
	}
	BRN_ZLOG(Dbg::Level_INFO, "%1%: %2%", title.c_str(), text.c_str());
	return answer_default(type, default_button);
}

void SimpleMessageBox::set_presenter(Presenter* presenter_ptr)
{
	presenter_ptr_g.store(presenter_ptr, std::memory_order_release);
}

}  // namespace sys
