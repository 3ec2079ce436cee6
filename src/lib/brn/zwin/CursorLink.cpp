/*
 * Registers a cursor request at the application under this object's address and notes it in a
 * flag, so that unset releases only what was requested.
 */
#include "brn/zwin/CursorLink.h"

#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/CursorManager.h"

namespace brn::zwin
{

CursorLink::~CursorLink()
{
	// An exception leaving a destructor would end the program, so it is logged instead.
	try
	{
		unset();
	}
	catch (...)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Uncatched exception");
	}
}

void CursorLink::set(std::string const& name, zgeo::Point const& hot_spot)
{
	Cursor* const cursor_ptr = CursorManager::use_instance().get(name, hot_spot);
	Application::use_instance().set_cursor(this, _priority, cursor_ptr);
	_set_flag = true;
}

void CursorLink::obscure()
{
	Application::use_instance().obscure_cursor(this);
	_set_flag = true;
}

void CursorLink::unset()
{
	if (_set_flag)
	{
		Application::use_instance().release_cursor(this);
		_set_flag = false;
	}
}

}  // namespace brn::zwin
